// Encoding names and their code pages, lower case, in the buckets of their
// hash: the sum of the characters modulo kEncodingBucketCount. Each entry is
// two digits of name length, five digits of code page, then the name; an
// empty entry ends a bucket.
#include "xml/encoding_name_table.h"

namespace Znapi {
namespace {

// Following the stated layout, "0800949ksc_5601" splits into length 08, code page 00949 and the
// 8-character name "ksc_5601".
const wchar_t* const kBucket000[] = {L"0800949ksc_5601", L""};
const wchar_t* const kBucket001[] = {L"0920003x-cp20003", L"1920932cseucpkdfmtjapanese", L""};
const wchar_t* const kBucket002[] = {L"0920004x-cp20004", L"0228591l1", L"1250221_iso-2022-jp", L""};
const wchar_t* const kBucket003[] = {L"0920005x-cp20005", L"0228592l2", L""};
// Different names can carry the same code page; here ibm850, and ccsid00858 with its own number,
// share a bucket only because their character sums fall together.
const wchar_t* const kBucket004[] = {L"0600850ibm850", L"1000858ccsid00858", L"0228593l3", L""};
const wchar_t* const kBucket005[] = {L"0600437ibm437", L"0600860ibm860", L"0701201ucs-2be", L"0228594l4", L""};
const wchar_t* const kBucket006[] = {L"0600852ibm852", L"0600861ibm861", L"0501250ms-ee", L"0228599l5", L"0751932cp51932", L""};
const wchar_t* const kBucket007[] = {L"0700858cp00858", L"0600862ibm862", L"1010021x-mac-thai", L"0620127ibm367", L"0920261x-cp20261", L""};
const wchar_t* const kBucket008[] = {L"0600737ibm737", L"0600863ibm863", L"0500869cp-gr", L"1057003x-iscii-be", L""};
const wchar_t* const kBucket009[] = {L"0600855ibm855", L"0600864ibm864", L"0628591ibm819", L"0750221ms50221", L""};
// A bucket may hold names of any length; "l9" and "iso-ir-100" are both here, so the length digits
// alone do not place a name.
const wchar_t* const kBucket010[] = {L"0600775ibm775", L"0600865ibm865", L"0300949uhc", L"1028591iso-ir-100", L"0228605l9", L"1057002x-iscii-de", L""};
const wchar_t* const kBucket011[] = {L"0600857ibm857", L"0500861cp-is", L"0600866ibm866", L"1028592iso-ir-101", L"1028594iso-ir-110", L""};
const wchar_t* const kBucket012[] = {L"0950227x-cp50227", L""};
const wchar_t* const kBucket013[] = {L"0320866koi", L"1628598csisolatinhebrew", L"1057008x-iscii-ka", L""};
const wchar_t* const kBucket014[] = {L"0600869ibm869", L"1000950big5-hkscs", L"1220106x-ia5-german", L""};
const wchar_t* const kBucket015[] = {L"0701200ucs-2le", L"0712001utf32be", L"0920269x-cp20269", L"1057009x-iscii-ma", L""};
const wchar_t* const kBucket016[] = {L"0500437cspc8", L"0800708asmo-708", L"0612000utf-32", L"0920936x-cp20936", L"1765000unicode-1-1-utf-7", L""};
const wchar_t* const kBucket017[] = {L"1200775ebcdic-cp-be", L"0701201utf16be", L"0628598hebrew", L"0551932x-euc", L"1765001unicode-1-1-utf-8", L"1765001unicode-2-0-utf-8", L""};
const wchar_t* const kBucket018[] = {L"0601200utf-16", L"1028595iso-ir-144", L"1028597iso-ir-126", L"0728605latin-9", L"1057011x-iscii-pa", L""};
const wchar_t* const kBucket019[] = {L"1028593iso-ir-109", L"1028596iso-ir-127", L"0751932ms51932", L""};
const wchar_t* const kBucket020[] = {L"0600949korean", L"0801253ms-greek", L"0920949x-cp20949", L"1128605iso_8859-15", L"1050225iso2022-kr", L""};
const wchar_t* const kBucket021[] = {L"1200775ebcdic-cp-ch", L"1028598iso-ir-138", L"1450221iso-2022-jp-ms", L"1057006x-iscii-as", L""};
const wchar_t* const kBucket022[] = {L"1028599iso-ir-148", L"1057004x-iscii-ta", L""};
const wchar_t* const kBucket023[] = {L"1000949iso-ir-149", L"0820127us-ascii", L""};
// This bucket holds only its terminator, so no listed name hashes to it and a lookup that lands
// here finds nothing.
const wchar_t* const kBucket024[] = {L""};
const wchar_t* const kBucket025[] = {L"1900850cspc850multilingual", L"1000936gb_2312-80", L"0712000utf32le", L""};
const wchar_t* const kBucket026[] = {L"1300949csksc56011987", L"1057005x-iscii-te", L"1965000x-unicode-2-0-utf-7", L""};
const wchar_t* const kBucket027[] = {L"0701200utf16le", L"0928591iso8859-1", L"1965001x-unicode-2-0-utf-8", L""};
const wchar_t* const kBucket028[] = {L"1000932x-ms-cp932", L"1420002x_chinese-eten", L"0520866koi8r", L"0928592iso8859-2", L""};
const wchar_t* const kBucket029[] = {L"1320000x-chinese-cns", L"0928593iso8859-3", L"1138598iso8859-8-i", L"1057010x-iscii-gu", L""};
const wchar_t* const kBucket030[] = {L"0928594iso8859-4", L""};
const wchar_t* const kBucket031[] = {L"0928595iso8859-5", L"1150221csiso2022jp", L""};
const wchar_t* const kBucket032[] = {L"0900154csptcp154", L"0928596iso8859-6", L""};
const wchar_t* const kBucket033[] = {L"1400154cyrillic-asian", L"0900932shift_jis", L"0928597iso8859-7", L""};
const wchar_t* const kBucket034[] = {L"0928598iso8859-8", L"1150225csiso2022kr", L"1057007x-iscii-or", L""};
const wchar_t* const kBucket035[] = {L"0721866koi8-ru", L"0928599iso8859-9", L""};
const wchar_t* const kBucket036[] = {L"0910000macintosh", L""};
const wchar_t* const kBucket037[] = {L""};
const wchar_t* const kBucket038[] = {L""};
const wchar_t* const kBucket039[] = {L""};
const wchar_t* const kBucket040[] = {L"0800936gb231280", L"1210004x-mac-arabic", L"1520108x-ia5-norwegian", L"0628598visual", L""};
const wchar_t* const kBucket041[] = {L""};
const wchar_t* const kBucket042[] = {L"0829001x-europa", L""};
const wchar_t* const kBucket043[] = {L""};
const wchar_t* const kBucket044[] = {L"1510079x-mac-icelandic", L""};
const wchar_t* const kBucket045[] = {L"0800932sjis-win", L"1128591csisolatin1", L""};
const wchar_t* const kBucket046[] = {L"1128592csisolatin2", L""};
const wchar_t* const kBucket047[] = {L"1400949ks_c_5601-1987", L"1128593csisolatin3", L""};
const wchar_t* const kBucket048[] = {L"1128594csisolatin4", L""};
const wchar_t* const kBucket049[] = {L"1400949ks_c_5601-1989", L"0400950big5", L"1128595csisolatin5", L""};
const wchar_t* const kBucket050[] = {L"0500775cp500", L"1565000csunicode11utf7", L""};
const wchar_t* const kBucket051[] = {L"0501361johab", L""};
const wchar_t* const kBucket052[] = {L"1100437codepage437", L"1100932windows-932", L""};
const wchar_t* const kBucket053[] = {L"1800862cspc862latinhebrew", L"1310081x-mac-turkish", L""};
const wchar_t* const kBucket054[] = {L""};
const wchar_t* const kBucket055[] = {L"0500154cp154", L"0800775csibm500", L"0701256ms-arab", L""};
const wchar_t* const kBucket056[] = {L"1100936windows-936", L"0520127ascii", L""};
const wchar_t* const kBucket057[] = {L"1100874windows-874", L"1528597csisolatingreek", L""};
const wchar_t* const kBucket058[] = {L"0500850cp850", L""};
// Names may contain characters other than letters, digits and hyphens; "_iso-2022-jp$sio" keeps
// its "$" and counts it in its length of 16.
const wchar_t* const kBucket059[] = {L"0500437cp437", L"0700720dos-720", L"0500860cp860", L"0500932cp932", L"0500950cp950", L"1650222_iso-2022-jp$sio", L""};
const wchar_t* const kBucket060[] = {L"0500852cp852", L"0500861cp861", L"0700949ksc5601", L"0812001utf-32be", L""};
const wchar_t* const kBucket061[] = {L"0500853cp853", L"0500862cp862", L"0520127cp367", L"0528597greek", L""};
const wchar_t* const kBucket062[] = {L"0500737cp737", L"0500863cp863", L"0801201utf-16be", L"1150220iso-2022-jp", L""};
// The longest name here has 45 characters, which the two length digits still cover.
const wchar_t* const kBucket063[] = {L"0500855cp855", L"0500864cp864", L"0500936cp936", L"4520932extended_unix_code_packed_format_for_japanese", L"0528591cp819", L""};
const wchar_t* const kBucket064[] = {L"0500775cp775", L"0800860csibm860", L"0500865cp865", L"0500874cp874", L""};
const wchar_t* const kBucket065[] = {L"0500857cp857", L"0800861csibm861", L"0500866cp866", L"1101201unicodefffe", L"1150225iso-2022-kr", L""};
const wchar_t* const kBucket066[] = {L"0500858cp858", L"0700862dos-862", L"0701255ms-hebr", L""};
const wchar_t* const kBucket067[] = {L"0800863csibm863", L"0500949cp949", L"1210005x-mac-hebrew", L""};
const wchar_t* const kBucket068[] = {L"1600437cspc8codepage437", L"0800855csibm855", L"0800864csibm864", L"0500869cp869", L"0700874tis-620", L""};
const wchar_t* const kBucket069[] = {L"0800865csibm865", L"0700874dos-874", L"0800932ms_kanji", L"0800950x-x-big5", L"0420866koi8", L""};
const wchar_t* const kBucket070[] = {L"0800857csibm857", L"0800866csibm866", L"1210003x-mac-korean", L"0812000utf-32le", L""};
const wchar_t* const kBucket071[] = {L""};
const wchar_t* const kBucket072[] = {L"0500154pt154", L"0500932ms932", L"0801200utf-16le", L"1028591iso-8859-1", L""};
const wchar_t* const kBucket073[] = {L"0800869csibm869", L"0620866koi8-r", L"1028592iso-8859-2", L""};
const wchar_t* const kBucket074[] = {L"1500936csiso58gb231280", L"0820127iso-ir-6", L"1028593iso-8859-3", L"0828597elot_928", L"1238598iso-8859-8-i", L""};
const wchar_t* const kBucket075[] = {L"1028594iso-8859-4", L""};
const wchar_t* const kBucket076[] = {L"0800852cspcp852", L"0500936ms936", L"0701252ms-ansi", L"0621866koi8-u", L"1028595iso-8859-5", L""};
// "+" and spaces-free punctuation are part of the name as stored, and "pc-multilingual-850+euro"
// is 24 characters long.
const wchar_t* const kBucket077[] = {L"2400858pc-multilingual-850+euro", L"0220127us", L"1028596iso-8859-6", L""};
const wchar_t* const kBucket078[] = {L"1028597iso-8859-7", L"1028603iso8859-13", L""};
const wchar_t* const kBucket079[] = {L"1320000x-chinese_cns", L"1028598iso-8859-8", L""};
const wchar_t* const kBucket080[] = {L"1828595csisolatincyrillic", L"1028599iso-8859-9", L"1028605iso8859-15", L""};
const wchar_t* const kBucket081[] = {L"0465001utf8", L""};
const wchar_t* const kBucket082[] = {L"1510017x-mac-ukrainian", L""};
const wchar_t* const kBucket083[] = {L""};
const wchar_t* const kBucket084[] = {L"0828595cyrillic", L""};
const wchar_t* const kBucket085[] = {L"0900936gb2312-80", L""};
const wchar_t* const kBucket086[] = {L""};
// Colons are part of the name too; "iso_8859-1:1987" has 15 characters.
const wchar_t* const kBucket087[] = {L"0720866cskoi8r", L"1528591iso_8859-1:1987", L""};
const wchar_t* const kBucket088[] = {L"1528592iso_8859-2:1987", L""};
const wchar_t* const kBucket089[] = {L"1354936iso-4873:1986", L""};
const wchar_t* const kBucket090[] = {L"0700932sjis-ms", L"1528593iso_8859-3:1988", L""};
const wchar_t* const kBucket091[] = {L"0600936gb2312", L"0701251ms-cyrl", L"1528594iso_8859-4:1988", L""};
const wchar_t* const kBucket092[] = {L"1528595iso_8859-5:1988", L"1528596iso_8859-6:1987", L""};
const wchar_t* const kBucket093[] = {L"1528597iso_8859-7:1987", L""};
const wchar_t* const kBucket094[] = {L"1300932shifft_jis-ms", L"1201250windows-1250", L""};
const wchar_t* const kBucket095[] = {L"0900949ks_c_5601", L"1201251windows-1251", L"1110000csmacintosh", L"0810029x-mac-ce", L"1528598iso_8859-8:1988", L""};
const wchar_t* const kBucket096[] = {L"0601200cp1200", L"1201252windows-1252", L""};
const wchar_t* const kBucket097[] = {L"1400949ks_c_5601_1987", L"0601201cp1201", L"1201253windows-1253", L"1528599iso_8859-9:1989", L"1052936hz-gb-2312", L""};
const wchar_t* const kBucket098[] = {L"1201254windows-1254", L""};
const wchar_t* const kBucket099[] = {L"1000936csgb231280", L"1201255windows-1255", L""};
const wchar_t* const kBucket100[] = {L"1100932windows-31j", L"1201256windows-1256", L""};
const wchar_t* const kBucket101[] = {L"0601133cp1133", L"0601250cp1250", L"1201257windows-1257", L""};
const wchar_t* const kBucket102[] = {L"0601125cp1125", L"0601251cp1251", L"1201258windows-1258", L""};
const wchar_t* const kBucket103[] = {L"0601252cp1252", L"0701254ms-turk", L""};
const wchar_t* const kBucket104[] = {L"0601253cp1253", L"0601361cp1361", L""};
const wchar_t* const kBucket105[] = {L"0800949ks-c5601", L"0601254cp1254", L""};
const wchar_t* const kBucket106[] = {L"0601255cp1255", L"0651936euc-cn", L""};
const wchar_t* const kBucket107[] = {L"0601256cp1256", L""};
const wchar_t* const kBucket108[] = {L"0800858ibm00858", L"0600950csbig5", L"0601257cp1257", L""};
const wchar_t* const kBucket109[] = {L"0601258cp1258", L""};
const wchar_t* const kBucket110[] = {L"0520105x-ia5", L""};
const wchar_t* const kBucket111[] = {L"0801250x-cp1250", L"1110006x-mac-greek", L"0738598logical", L""};
const wchar_t* const kBucket112[] = {L"0801251x-cp1251", L""};
const wchar_t* const kBucket113[] = {L""};
const wchar_t* const kBucket114[] = {L"1200932cswindows31j", L"1410001x-mac-japanese", L""};
const wchar_t* const kBucket115[] = {L"0700936chinese", L"0720127csascii", L"0620932euc-jp", L""};
const wchar_t* const kBucket116[] = {L"0501200ucs-2", L"0851936x-euc-cn", L""};
const wchar_t* const kBucket117[] = {L"0628597greek8", L""};
const wchar_t* const kBucket118[] = {L"0651949euc-kr", L""};
const wchar_t* const kBucket119[] = {L""};
const wchar_t* const kBucket120[] = {L"0628591latin1", L""};
const wchar_t* const kBucket121[] = {L"1100874iso-8859-11", L"0628592latin2", L""};
const wchar_t* const kBucket122[] = {L"1420127ansi_x3.4-1968", L"1420127ansi_x3.4-1986", L"1028591iso_8859-1", L"0628593latin3", L""};
const wchar_t* const kBucket123[] = {L"0701200unicode", L"1028592iso_8859-2", L"0628594latin4", L"1128603iso-8859-13", L""};
const wchar_t* const kBucket124[] = {L"1410082x-mac-croatian", L"1028593iso_8859-3", L"0628599latin5", L""};
const wchar_t* const kBucket125[] = {L"1028594iso_8859-4", L"1128605iso-8859-15", L"0851932x-euc-jp", L"0565000utf-7", L""};
const wchar_t* const kBucket126[] = {L"1300775cspc775baltic", L"0512000utf32", L"1028595iso_8859-5", L"0565001utf-8", L""};
const wchar_t* const kBucket127[] = {L"0601252x-ansi", L"1710002x-mac-chinesetrad", L"1028596iso_8859-6", L""};
const wchar_t* const kBucket128[] = {L"0700154ptcp154", L"0501200utf16", L"1410010x-mac-romanian", L"1028597iso_8859-7", L"0628605latin9", L""};
const wchar_t* const kBucket129[] = {L"0900936iso-ir-58", L"1028598iso_8859-8", L""};
const wchar_t* const kBucket130[] = {L"1028599iso_8859-9", L""};
const wchar_t* const kBucket131[] = {L"0400932sjis", L"1350221iso2022-jp-ms", L""};
const wchar_t* const kBucket132[] = {L"0751949cseuckr", L""};
const wchar_t* const kBucket133[] = {L"1420002x-chinese-eten", L""};
const wchar_t* const kBucket134[] = {L"1410007x-mac-cyrillic", L""};
const wchar_t* const kBucket135[] = {L"1000932shifft_jis", L""};
const wchar_t* const kBucket136[] = {L"0828596ecma-114", L""};
const wchar_t* const kBucket137[] = {L""};
const wchar_t* const kBucket138[] = {L"0900932shift-jis", L""};
// The length digits count every character of the stored name, so the 7 of "cp1256 " includes its
// last character.
const wchar_t* const kBucket139[] = {L"0701256cp1256 ", L"1320107x-ia5-swedish", L""};
const wchar_t* const kBucket140[] = {L"0828597ecma-118", L""};
const wchar_t* const kBucket141[] = {L"0600932x-sjis", L"1710008x-mac-chinesesimp", L"1628596csisolatinarabic", L""};
const wchar_t* const kBucket142[] = {L""};
const wchar_t* const kBucket143[] = {L"0754936gb18030", L""};
const wchar_t* const kBucket144[] = {L"0712000cp12000", L"1350221windows-50221", L""};
const wchar_t* const kBucket145[] = {L"0900932sjis-open", L"0500936cn-gb", L"0712001cp12001", L"0628596arabic", L""};
const wchar_t* const kBucket146[] = {L""};
const wchar_t* const kBucket147[] = {L""};
const wchar_t* const kBucket148[] = {L"0700950cn-big5", L"1001133ibm-cp1133", L"0920127iso646-us", L""};
const wchar_t* const kBucket149[] = {L""};
const wchar_t* const kBucket150[] = {L"0800936csgb2312", L"0900949ks-c-5601", L"0310000mac", L""};
const wchar_t* const kBucket151[] = {L"1001257winbaltrim", L"1020127iso-ir-6us", L"0750221cp50221", L""};
const wchar_t* const kBucket152[] = {L"1000932csshiftjis", L""};
const wchar_t* const kBucket153[] = {L"0300936gbk", L"0765001cp65001", L""};
const wchar_t* const kBucket154[] = {L"0920001x-cp20001", L"1620127iso_646.irv:1991", L"1351932windows-51932", L""};

}  // namespace

// Indexed by a name's hash, each slot points to the first entry of one bucket. Entries within a
// bucket are in no sorted order, so a bucket is read from its start to its empty entry.
const wchar_t* const* const kEncodingBuckets[kEncodingBucketCount] = {
    kBucket000, kBucket001, kBucket002, kBucket003, kBucket004, kBucket005,
    kBucket006, kBucket007, kBucket008, kBucket009, kBucket010, kBucket011,
    kBucket012, kBucket013, kBucket014, kBucket015, kBucket016, kBucket017,
    kBucket018, kBucket019, kBucket020, kBucket021, kBucket022, kBucket023,
    kBucket024, kBucket025, kBucket026, kBucket027, kBucket028, kBucket029,
    kBucket030, kBucket031, kBucket032, kBucket033, kBucket034, kBucket035,
    kBucket036, kBucket037, kBucket038, kBucket039, kBucket040, kBucket041,
    kBucket042, kBucket043, kBucket044, kBucket045, kBucket046, kBucket047,
    kBucket048, kBucket049, kBucket050, kBucket051, kBucket052, kBucket053,
    kBucket054, kBucket055, kBucket056, kBucket057, kBucket058, kBucket059,
    kBucket060, kBucket061, kBucket062, kBucket063, kBucket064, kBucket065,
    kBucket066, kBucket067, kBucket068, kBucket069, kBucket070, kBucket071,
    kBucket072, kBucket073, kBucket074, kBucket075, kBucket076, kBucket077,
    kBucket078, kBucket079, kBucket080, kBucket081, kBucket082, kBucket083,
    kBucket084, kBucket085, kBucket086, kBucket087, kBucket088, kBucket089,
    kBucket090, kBucket091, kBucket092, kBucket093, kBucket094, kBucket095,
    kBucket096, kBucket097, kBucket098, kBucket099, kBucket100, kBucket101,
    kBucket102, kBucket103, kBucket104, kBucket105, kBucket106, kBucket107,
    kBucket108, kBucket109, kBucket110, kBucket111, kBucket112, kBucket113,
    kBucket114, kBucket115, kBucket116, kBucket117, kBucket118, kBucket119,
    kBucket120, kBucket121, kBucket122, kBucket123, kBucket124, kBucket125,
    kBucket126, kBucket127, kBucket128, kBucket129, kBucket130, kBucket131,
    kBucket132, kBucket133, kBucket134, kBucket135, kBucket136, kBucket137,
    kBucket138, kBucket139, kBucket140, kBucket141, kBucket142, kBucket143,
    kBucket144, kBucket145, kBucket146, kBucket147, kBucket148, kBucket149,
    kBucket150, kBucket151, kBucket152, kBucket153, kBucket154,
};

}  // namespace Znapi
