// RIZEDUZ.h - stand-in kit header
#pragma once

namespace Rizeduz {
int Version();
}
