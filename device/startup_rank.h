// The order in which the device library builds its static objects at
// start-up: lower ranks first, every ranked object before the objects
// without a rank (the program's own). The gaps leave room for the static
// objects of the other subsystems that come between them. Tables that are
// constant data need no code at start-up and have no rank.
#pragma once

#define ZN_STARTUP_RANK(rank) __attribute__((init_priority(rank)))

#define ZN_RANK_GLOBAL_EVENT_WATCHER 1000
#define ZN_RANK_PROPERTY_DEFAULTS 1400
#define ZN_RANK_REGISTER_BLOCK_MAPS 1700
#define ZN_RANK_FRACTION_CONSTANTS 1900
