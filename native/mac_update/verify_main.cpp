// talvino-update-verify PUBLIC_KEY_BASE64 SIGNATURE_BASE64 FILE
// The update's signature check as the program makes it: silent with status 0 when FILE verifies,
// else the refusal on standard error and status 1. The release flow runs it on every file it signs.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "mac_update/minisign.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: talvino-update-verify PUBLIC_KEY_BASE64 SIGNATURE_BASE64 FILE" << std::endl;
        return 2;
    }
    std::ifstream in(argv[3], std::ios::binary);
    if (!in) {
        std::cerr << "Impossible de lire " << argv[3] << " : " << std::strerror(errno) << std::endl;
        return 1;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        std::cerr << "Impossible de lire " << argv[3] << std::endl;
        return 1;
    }
    auto verified = talvino::mac_update::verifyUpdate(
        argv[1], argv[2], std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!verified) {
        std::cerr << verified.error() << std::endl;
        return 1;
    }
    return 0;
}
