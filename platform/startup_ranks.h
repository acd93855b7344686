// The order in which the program's static objects are built before WinMain,
// all of it in one place. Objects with a rank are built in rising rank, every
// one of them before the objects without a rank; they register their
// destruction as they are built, so exit runs the same list backwards, after
// a normal end and after a reported failure alike.
//
// Header only, and free of the library's code: the installer reads it too.
//
//   the run time and the standard library         their own, no rank needed
//   the dialog framework                          constant data, nothing built
//   the device library, in the ranks below; tables that are constant data are
//   in place from program load and are named where they stand in the order
//   a few more of the standard library's          no rank
//   the application object, then the folder       no rank: the program links
//     string                                      them last, in this order
//   the agreement font                            when the dialog first shows
//
// The gaps between ranks leave room for the objects still to come.
#pragma once

#define ZN_STARTUP_RANK(rank) __attribute__((init_priority(rank)))

// A test program's observer of the steps below (see startup_step.h); built
// before all of them and so destroyed after them.
#define ZN_RANK_STARTUP_OBSERVER 101

// Constant data: the IO-configuration table, the capability table and the
// device-type table (device/io_config_table.cpp, device/capability_table.cpp,
// device/device_type_tables.cpp).

// The Xp facade with its log and network objects (platform/xp.cpp).
#define ZN_RANK_PLATFORM_FACADE 200

// The global event watcher with its service client, its events and mutexes,
// and the list of objects it owns.
#define ZN_RANK_GLOBAL_EVENT_WATCHER 1000

// Constant data: the capability table of the maker's device types
// (device/device_type_tables.cpp).

// The ancillary-data buffer, table of contents and empty vectors
// (media/mx_anc_statics.cpp).
#define ZN_RANK_ANC_BUFFERS 1200

// The property defaults (device/property_defaults.cpp).
#define ZN_RANK_PROPERTY_DEFAULTS 1400

// Constant data: the encoder-chip structure identifiers
// (device/k9vtx_struct_ids.cpp).

// The ancillary-data identifier tables (media/mx_anc_did_info.cpp).
#define ZN_RANK_ANC_DID_TABLES 1600

// The register-block field and value maps (device/register_block_maps.cpp).
#define ZN_RANK_REGISTER_BLOCK_MAPS 1700

// The media utility object with its logger, not started
// (media/mx_utility.cpp).
#define ZN_RANK_MEDIA_UTILITY 1800

// The fraction constants and the map of fraction names
// (device/fraction_constants.cpp).
#define ZN_RANK_FRACTION_CONSTANTS 1900

// The frame transform's variant objects: constant data, whose destruction at
// exit is registered here (media/transform/mx_transform_variant_table.cpp).
#define ZN_RANK_TRANSFORM_VARIANTS 1950

// The process-wide frame transform, constant data whose destruction is
// registered here, and the choice of its variant
// (media/transform/mx_transform_instance.cpp).
#define ZN_RANK_TRANSFORM_VARIANT 2000

// The pixel-conversion registry: its level list, records and conversion list
// (media/pixelconv/pixel_conversion_table.cpp).
#define ZN_RANK_PIXEL_CONVERSIONS 2100

// The choice of kernel for every conversion of the registry.
#define ZN_RANK_KERNEL_CHOICE 2200
