// CRC-32 as zlib and PNG compute it (reflected polynomial 0xEDB88320).
#pragma once

#include <cstdint>
#include <string>

uint32_t Crc32(const std::string& bytes);
