"""The IO-configuration table: its ten groups, the order of its entries and its flag rules."""

# The ten configuration groups (positions 0 to 9) and the values each allows.
GROUPS = [
    ("IODIR", ["DISABLED", "INPUT", "INTINPUT", "INTOUTPUT", "MONITOR", "OUTPUT"]),
    ("IOSTD", ["12GSDI", "3GSDI", "6GSDI", "ASI", "AVENC", "NORVEXST", "DEMOD", "GPSTIME",
               "HDMI", "HDSDI", "IFADC", "IP", "MOD", "PHASENOISE", "RS422", "SDIRX", "SDI",
               "SPI", "SPISDI"]),
    ("IODOWNSCALE", ["SCALE_12GTO3G", "SCALE_BYPASS"]),
    ("PWRMODE", ["MODHQ", "LOWPWR"]),
    ("RFCLKSEL", ["RFCLKEXT", "RFCLKINT"]),
    ("SPICLKSEL", ["SPICLKEXT", "SPICLKINT"]),
    ("SPIMODE", ["SPIFIXEDCLK", "SPIDVBMODE", "SPISER8B", "SPISER10B"]),
    ("SPISTD", ["SPILVDS1", "SPILVDS2", "SPILVTTL"]),
    ("TSRATESEL", ["EXTTSRATE", "EXTRATIO", "INTTSRATE", "LOCK2INP"]),
    ("TODREFSEL", ["TODREF_INTERNAL", "TODREF_STEADYCLOCK"]),
]

# Positions 10 to 17, each allowing "TRUE" and "FALSE".
BOOLEAN_GROUPS = ["AUTOBFGEN", "BW", "DMATESTMODE", "FAILSAFE", "FRACMODE", "GENLOCKED",
                  "GENREF", "SWS2APSK"]

BOOLEAN_VALUES = ["TRUE", "FALSE"]

DIRECTIONS = ["DISABLED", "INPUT", "INTINPUT", "INTOUTPUT", "MONITOR", "OUTPUT"]

SUB_VALUES = ["SHAREDANT", "DBLBUF", "LOOPS2L3", "LOOPS2TS", "LOOPTHR"]

# After the "IOSTD" values and the video standards (taken from the capability
# table between these two names): the values of the remaining groups.
VIDEO_STANDARDS = ("2160P50", "SPI625I50")

LAST_VALUES = ["SCALE_12GTO3G", "SCALE_BYPASS", "MODHQ", "LOWPWR", "RFCLKEXT", "RFCLKINT",
               "SPICLKEXT", "SPICLKINT", "SPIFIXEDCLK", "SPIDVBMODE", "SPISER8B", "SPISER10B",
               "SPILVDS1", "SPILVDS2", "SPILVTTL", "EXTTSRATE", "EXTRATIO", "INTTSRATE",
               "LOCK2INP", "TODREF_INTERNAL", "TODREF_STEADYCLOCK"]

# Values with sub-values of their own.
SUB_VALUE_CHILDREN = [
    ("INPUT", ["INPUT", "SHAREDANT"]),
    ("INTINPUT", ["INTINPUT"]),
    ("INTOUTPUT", ["INTOUTPUT", "DBLBUF", "LOOPS2L3", "LOOPS2TS", "LOOPTHR"]),
    ("OUTPUT", ["OUTPUT", "DBLBUF", "LOOPS2L3", "LOOPS2TS", "LOOPTHR"]),
    ("MONITOR", ["MONITOR"]),
]

# Values that allow the same video standards as their capability groups.
STANDARD_CARRIERS = ["12GSDI", "3GSDI", "6GSDI", "HDSDI", "SDI", "SPISDI"]

# Flags (boolean, group, first, second) by kind of entry.
FLAGS_GROUP = (0, 1, 0, 0)
FLAGS_BOOLEAN_GROUP = (1, 0, 1, 0)
FLAGS_BOOLEAN_VALUE = (1, 0, 1, 1)
FLAGS_BOTH = (0, 0, 1, 1)      # "INPUT", "INTINPUT", "INTOUTPUT", "MONITOR", "OUTPUT"
FLAGS_SECOND = (0, 0, 0, 1)    # the sub-values and the video standards
FLAGS_FIRST = (0, 0, 1, 0)     # everything else
BOTH_FLAG_NAMES = ["INPUT", "INTINPUT", "INTOUTPUT", "MONITOR", "OUTPUT"]
