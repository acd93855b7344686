"""The property defaults: name, value, type code, index."""

DEFAULTS = [
    ("PORT_COUNT", 1, 1, -1),
    ("REF_CLK_FREQ", 54000000, 6, -1),
    ("CAP_IP", 1, 0, 0),
    ("CAP_INTTSRATE", 1, 0, 0),
    ("CAP_TS", 1, 0, 0),
    ("CAP_TRPMODE", 1, 0, 0),
    ("CAP_TX_T2MI", 1, 0, 0),
]
