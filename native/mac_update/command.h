#pragma once
// The install_mac_update command.
#include "bridge/command.h"

namespace talvino::mac_update {

// install_mac_update {url, signature, version}, asynchronous: "restarting" or "opened", or the
// installer's French sentence.
Command installCommand();

}  // namespace talvino::mac_update
