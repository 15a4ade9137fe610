// Talvino, the desktop program.
#include "host/app.h"

int main() { return talvino::runApplication({talvino::uiAssets(), {}, false}); }
