"""The encoder-chip structure descriptors and structure ids.

Fields after the three header fields, written as
  "NAME" offset fFLAGS unsigned MIN to MAX | signed MIN to MAX | boolean | one of V, V, ...
and status fields as
  "NAME" offset
separated by semicolons.
"""

# class: (fields, parameters, status fields)
COUNTS = {
    "K9VtxAacEnc": (8, 5, 0),
    "K9VtxAc3Enc": (8, 5, 0),
    "K9VtxAesEnc": (4, 1, 0),
    "K9VtxAudCap": (6, 2, 1),
    "K9VtxAudEnc": (16, 11, 2),
    "K9VtxMpaEnc": (4, 1, 0),
    "K9VtxChannel": (5, 1, 1),
    "K9VtxDbyMeta": (36, 33, 0),
    "K9VtxH264Enc": (8, 5, 0),
    "K9VtxHardware": (5, 0, 2),
    "K9VtxMp2vEnc": (9, 6, 0),
    "K9VtxSystem": (8, 1, 4),
    "K9VtxTsMux": (8, 3, 2),
    "K9VtxTsPid": (6, 0, 3),
    "K9VtxTsProg": (7, 4, 0),
    "K9VtxVidCap": (41, 14, 24),
    "K9VtxVidEnc": (38, 27, 8),
}

HEADER = [("ID", 0), ("INDEX", 4), ("SIZE", 8)]

# class: (parameters, status fields)
CLASSES = {
    "K9VtxAudEnc": (
        '"PID" 16 f9 unsigned 16 to 8190; "STREAM_ID" 20 f9 signed -1 to 255; '
        '"ENCODER_TYPE" 24 f9 one of 0, 1, 2, 3, 7, 14, 15, 17; "PASS_THROUGH" 28 f9 boolean; '
        '"VOLUME_ADJUSTMENT" 32 f9 boolean; '
        '"ADJUST_MANTISSA" 36 f33 unsigned 1073741824 to 2147483647; '
        '"ADJUST_EXPONENT" 40 f33 unsigned 127 to 130; '
        '"BITRATE" 44 f9 one of 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 15, 18; '
        '"AUDIO_DELAY" 48 f33 signed -100 to 400; "STEREO_MODE" 52 f9 signed 0 to 3; '
        '"ALIGNED_PES" 56 f9 boolean',
        '"NUM_SAMPS" 4; "NUM_FRAMES" 8'),
    "K9VtxAacEnc": (
        '"CONTAINER" 16 f17 unsigned 0 to 1; "PROFILE" 20 f17 unsigned 0 to 2; '
        '"CRC_MODE" 24 f17 boolean; "ENC_VERSION" 28 f17 unsigned 0 to 1; '
        '"ALG_MODE" 32 f17 unsigned 0 to 1',
        ''),
    "K9VtxAc3Enc": (
        '"LFE_CHANNEL" 20 f17 boolean; "LFE_FILTER" 24 f17 boolean; '
        '"DYN_RANGE_CTRL1" 28 f17 boolean; "DYN_RANGE_CTRL2" 32 f17 boolean; '
        '"SURROUND_DELAY" 36 f17 boolean',
        ''),
    "K9VtxAesEnc": ('"BITS_PER_SAMP" 16 f17 unsigned 0 to 2', ''),
    "K9VtxAudCap": ('"SAMP_RATE" 16 f9 unsigned 1 to 3; "CAP_MODE" 20 f9 unsigned 0 to 10',
                    '"NUM_SAMPS" 4'),
    "K9VtxMpaEnc": ('"CRC" 16 f17 boolean', ''),
    "K9VtxChannel": ('"COMMAND" 16 f33 one of 0, 2, 3, 4, 5, 6', '"STATE" 4'),
    "K9VtxDbyMeta": (
        '"DIALNORM_INIT" 24 f9 unsigned 1 to 31; "DC_FILTER" 28 f9 boolean; '
        '"COMP_CHAR" 32 f9 unsigned 0 to 5; "DCOMP" 36 f9 unsigned 0 to 7; '
        '"D2COMP" 40 f9 unsigned 0 to 7; "CCOMP" 44 f9 unsigned 0 to 7; '
        '"C2COMP" 48 f9 unsigned 0 to 7; "USE_DEEMPH" 52 f9 boolean; '
        '"BW_FILT_INUSE" 56 f9 boolean; "USE_PHASE90" 60 f9 boolean; '
        '"X_BS_I2_EX" 64 f9 boolean; "HEADPHONE_MODE" 68 f9 unsigned 0 to 3; '
        '"AD_CONV_TYPE" 72 f9 unsigned 0 to 1; "MIXING_LEVEL" 76 f9 unsigned 0 to 31; '
        '"COPYRIGHT_BIT" 80 f9 boolean; "ORIGINAL_BS" 84 f9 boolean; '
        '"BS_MODE" 88 f9 unsigned 0 to 7; "ROOM_TYPE" 92 f9 unsigned 0 to 2; '
        '"DOLBY_SUR_MODE" 96 f9 unsigned 0 to 3; "LFE_FILT_INUSE" 100 f9 boolean; '
        '"X_BS_I1_EX" 104 f9 boolean; "ADV_DRC_INUSE" 108 f9 boolean; '
        '"C_MIX_LEVEL" 128 f9 unsigned 0 to 3; "SUR_MIX_LEVEL" 132 f9 unsigned 0 to 3; '
        '"D_MIX_MODE" 136 f9 unsigned 0 to 3; "LT_RT_C_MIX_LEVEL" 140 f9 unsigned 0 to 8; '
        '"LT_RT_SUR_MIX_LEVEL" 144 f9 unsigned 3 to 8; "LO_RO_C_MIX_LEVEL" 148 f9 unsigned 0 to 8; '
        '"LO_RO_SUR_MIX_LEVEL" 152 f9 unsigned 3 to 8; "D_SUR_EX_MODE" 156 f9 unsigned 0 to 2; '
        '"SUR_ATT_ON" 160 f9 boolean; "AUD_PROD_INFO_FLAG" 164 f9 boolean; '
        '"LFE_CHANNEL_SWITCH" 168 f9 boolean',
        ''),
    "K9VtxH264Enc": (
        '"TRANSF_8X8" 20 f33 boolean; "CABAC" 24 f33 boolean; '
        '"VBV_DELAY_MAX" 56 f17 unsigned 0 to 1000; "INTRA_SCORE_AVG" 60 f33 boolean; '
        '"CHROMA_SCALING_LIST" 64 f17 boolean',
        ''),
    "K9VtxHardware": ('', '"TEMPERATURE1" 20; "TEMPERATURE2" 24'),
    "K9VtxMp2vEnc": (
        '"INTRA_DC_PRECISION" 16 f33 unsigned 0 to 4; "QSCALE_TYPE" 20 f33 unsigned 0 to 1; '
        '"INTRA_VLC_FMT" 24 f33 unsigned 0 to 1; "ALTERNATE_SCAN" 28 f33 boolean; '
        '"VBV_DELAY_MAX" 44 f17 unsigned 0 to 728; "LOW_DELAY_FLAG" 48 f17 boolean',
        ''),
    "K9VtxSystem": ('"DELAY" 16 f9 one of 150, 200, 350, 650',
                    '"CUR_STATUS" 0; "AVAIL_MEM" 4; "ACTUAL_DELAY" 8; "ERROR_CODE" 12'),
    "K9VtxTsMux": (
        '"BITRATE" 16 f33 unsigned 2500000 to 128000000; "PAT_ITV" 20 f33 unsigned 1 to 100; '
        '"TS_ID" 36 f9 unsigned 0 to 65535',
        '"NUM_PIDS" 4; "NUM_BYTES" 8'),
    "K9VtxTsPid": ('', '"PID" 4; "NUM_BYTES" 12; "NUM_FRAMES" 16'),
    "K9VtxTsProg": (
        '"PMT_PID" 20 f9 unsigned 16 to 8190; "PCR_PID" 24 f9 unsigned 0 to 8190; '
        '"PMT_ITV" 28 f33 unsigned 1 to 100; "PCR_ITV" 32 f33 unsigned 1 to 40',
        ''),
    "K9VtxVidCap": (
        '"WIDTH" 16 f9 one of 720, 1280, 1920; "HEIGHT" 20 f9 one of 480, 576, 720, 1080; '
        '"FRAME_RATE" 24 f9 unsigned 0 to 8; "FORMAT" 28 f9 unsigned 0 to 1; '
        '"DITHERMODE" 32 f9 unsigned 0 to 1; "CLOSED_CAP" 36 f33 one of -1, 0, 1, 3, 5, 6; '
        '"AFDBAR" 40 f33 one of 0, 1, 3; "VBI_CAP_FORMAT" 44 f33 unsigned 0 to 1; '
        '"VIDEO_INDEX_AFD" 52 f33 boolean; "VITC" 56 f33 boolean; '
        '"PTS_OFFSET_H" 60 f33 unsigned 0 to 1; "PTS_OFFSET_L" 64 f33 unsigned 0 to 4294967295; '
        '"PIXEL_DEPTH" 68 f9 one of 0, 2; "VBI_SOURCE" 84 f33 signed -1 to 2',
        '"CUR_STATUS" 0; "NUM_FRAMES" 4; "CUR_CAPT" 8; "CAPT_PTS_H_0" 12; "CAPT_PTS_H_1" 16; '
        '"CAPT_PTS_H_2" 20; "CAPT_PTS_H_3" 24; "CAPT_PTS_H_4" 28; "CAPT_PTS_H_5" 32; '
        '"CAPT_PTS_H_6" 36; "CAPT_PTS_H_7" 40; "CAPT_PTS_H_8" 44; "CAPT_PTS_H_9" 48; '
        '"CAPT_PTS_L_0" 52; "CAPT_PTS_L_1" 56; "CAPT_PTS_L_2" 60; "CAPT_PTS_L_3" 64; '
        '"CAPT_PTS_L_4" 68; "CAPT_PTS_L_5" 72; "CAPT_PTS_L_6" 76; "CAPT_PTS_L_7" 80; '
        '"CAPT_PTS_L_8" 84; "CAPT_PTS_L_9" 88; "DELTA_PTS" 92'),
    "K9VtxVidEnc": (
        '"PID" 16 f9 unsigned 16 to 8190; "STREAM_ID" 20 f17 signed -1 to 255; '
        '"ENC_TYPE" 24 f9 unsigned 0 to 1; "CLOSED_CAP" 28 f33 one of -1, 0, 1, 3, 5, 6; '
        '"CHROMA_SAMPLING" 36 f9 unsigned 0 to 2; "ASPECT_RATIO" 40 f33 unsigned 0 to 3; '
        '"HORZ_RESCALE" 48 f17 one of 0, 352, 480, 528, 544, 640, 704, 960, 1280, 1440; '
        '"INV_TELECINE_DETECT" 56 f17 boolean; "WEIGHTED_PREDICTION" 88 f17 boolean; '
        '"GOP_STRUCTURE" 104 f17 unsigned 0 to 4; "GOP_SIZE" 108 f33 unsigned 0 to 300; '
        '"CLOSED_GOP" 112 f33 boolean; "PROFILE" 124 f17 one of 0, 3, 4, 6, 7, 0, 3, 4, 5; '
        '"LEVEL" 128 f33 one of 0, 30, 31, 32, 40, 41, 0, 2, 4, 5, 6, 8; '
        '"ADAPTIVE_QUANTIZATION" 132 f17 boolean; "QUANTIZATION_TABLE" 140 f17 unsigned 0 to 4; '
        '"CODING_MODE" 144 f9 unsigned 0 to 3; "RATE_CONTROL_MODE" 148 f17 unsigned 0 to 0; '
        '"VIDEO_BITRATE" 152 f33 unsigned 256000 to 80000000; '
        '"VBR_MAX_BITRATE" 156 f17 unsigned 256000 to 80000000; '
        '"CVBR_TARGET_QP" 164 f33 unsigned 1 to 51; "IDR_FREQUENCY" 168 f33 unsigned 0 to 255; '
        '"VBV_MAX_DELAY" 184 f33 unsigned 0 to 1000; "AFDBAR" 188 f17 one of 0, 1, 3; '
        '"VITC" 192 f17 boolean; "PIXEL_DEPTH" 196 f9 one of 0, 2; '
        '"SYNC_LOSS_IMAGE" 212 f17 unsigned 0 to 1',
        '"CUR_WIDTH" 4; "CUR_HEIGHT" 8; "NUM_FRAMES" 12; "NUM_BYTES_H" 16; "NUM_BYTES_L" 20; '
        '"CUR_PROFILE" 24; "CUR_LEVEL" 28; "CUR_FRAMEQP" 32'),
}

# Structure ids in start-up order: code and its indexes.
STRUCT_IDS = [("AAC", range(8)), ("AC3", range(8)), ("AE3", range(8)), ("DMD", range(8)),
              ("MPA", range(8)), ("ACP", range(2)), ("AEN", range(8)), ("264", [0]),
              ("MP2", [0]), ("SYS", [0]), ("TMX", [0]), ("TPG", [0]), ("VCP", [0]),
              ("VEN", [0])]

# The ids as stated for each code.
STATED_IDS = {"AAC": 0x41414300, "AC3": 0x41433300, "AE3": 0x41453300, "DMD": 0x444D4400,
              "MPA": 0x4D504100, "ACP": 0x41435000, "AEN": 0x41454E00, "264": 0x32363400,
              "MP2": 0x4D503200, "SYS": 0x53595300, "TMX": 0x544D5800, "TPG": 0x54504700,
              "VCP": 0x56435000, "VEN": 0x56454E00}
