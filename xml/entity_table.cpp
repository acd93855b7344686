// The named character references: the 252 of HTML 4.01 plus apos, in the
// buckets of their hash, the sum of the lower-case name modulo
// kEntityBucketCount. Each entry is one digit of name length, four digits of
// code point, then the name; an empty entry ends a bucket.
#include "xml/entity_table.h"

namespace Znapi {
namespace {

// Bucket 0. For "oslash", 111+115+108+97+115+104 = 650, and 650 % 130 = 0. The hash is taken on
// the lower-case name, so every case pair such as Oslash and oslash shares a bucket, where
// NamedEntityValue can weigh exact against folded matches. "60216Oslash" reads as length 6, code
// point 216, name from the sixth character.
const wchar_t* const kEntities000[] = {L"60216Oslash", L"60217Ugrave", L"60248oslash", L"60249ugrave", L""};
// Names of different lengths may share a bucket. The one-digit length field is checked first, so
// "Omega" (5) is never compared with a six-character name such as "Yacute".
const wchar_t* const kEntities001[] = {L"60221Yacute", L"60253yacute", L"50937Omega", L"50969omega", L"58968lceil", L""};
const wchar_t* const kEntities002[] = {L"50206Icirc", L"50238icirc", L"50916Delta", L"50948delta", L"68472weierp", L""};
const wchar_t* const kEntities003[] = {L"40185sup1", L""};
const wchar_t* const kEntities004[] = {L"40178sup2", L"68970lfloor", L""};
const wchar_t* const kEntities005[] = {L"60164curren", L"40179sup3", L"50922Kappa", L"50954kappa", L"58212mdash", L""};
const wchar_t* const kEntities006[] = {L"58211ndash", L"59830diams", L""};
const wchar_t* const kEntities007[] = {L"68855otimes", L"58969rceil", L""};
const wchar_t* const kEntities008[] = {L"50212Ocirc", L"50244ocirc", L"50338OElig", L"50339oelig", L"58482trade", L""};
const wchar_t* const kEntities009[] = {L"50197Aring", L"50229aring", L"50931Sigma", L"50963sigma", L""};
// Entries must keep their exact field widths: one digit of length, then four digits of code point
// with leading zeros, as in "50180acute" for 180. DecimalField reads fixed positions, and the name
// is taken from the sixth character on.
const wchar_t* const kEntities010[] = {L"50180acute", L"50732tilde", L"68971rfloor", L""};
const wchar_t* const kEntities011[] = {L"68249lsaquo", L""};
const wchar_t* const kEntities012[] = {L"68201thinsp", L"58734infin", L""};
const wchar_t* const kEntities013[] = {L"50161iexcl", L""};
const wchar_t* const kEntities014[] = {L"50219Ucirc", L"50251ucirc", L"50920Theta", L"50952theta", L""};
const wchar_t* const kEntities015[] = {L"58254oline", L""};
const wchar_t* const kEntities016[] = {L"58260frasl", L"68727lowast", L""};
const wchar_t* const kEntities017[] = {L"60191iquest", L"68250rsaquo", L"59827clubs", L""};
const wchar_t* const kEntities018[] = {L"50181micro", L"58629crarr", L""};
const wchar_t* const kEntities019[] = {L"58222bdquo", L""};
// An empty bucket is only its terminating empty entry. The lookup loop stops at once and returns
// 0, so any name hashing to 20 is copied as written by DecodeEntities.
const wchar_t* const kEntities020[] = {L""};
// Exact case wins first: "Prime" gives 8243 and "prime" gives 8242. For "PRIME", neither matches
// exactly; prime gives 8242 first, then Prime has a capital and replaces it with 8243.
const wchar_t* const kEntities021[] = {L"60177plusmn", L"58242prime", L"58243Prime", L""};
const wchar_t* const kEntities022[] = {L"40914Beta", L"40946beta", L""};
const wchar_t* const kEntities023[] = {L""};
const wchar_t* const kEntities024[] = {L""};
const wchar_t* const kEntities025[] = {L""};
const wchar_t* const kEntities026[] = {L"50171laquo", L"50215times", L""};
const wchar_t* const kEntities027[] = {L"40710circ", L""};
const wchar_t* const kEntities028[] = {L"49001lang", L""};
const wchar_t* const kEntities029[] = {L"40175macr", L"58220ldquo", L""};
const wchar_t* const kEntities030[] = {L"50163pound", L"40182para", L"48476real", L""};
const wchar_t* const kEntities031[] = {L""};
const wchar_t* const kEntities032[] = {L"50187raquo", L"58713notin", L""};
const wchar_t* const kEntities033[] = {L"50223szlig", L"50978upsih", L"48773cong", L""};
const wchar_t* const kEntities034[] = {L"58218sbquo", L"58776asymp", L"58801equiv", L"49002rang", L""};
// Six entries with three lengths. "darr" sums to 100+97+114+114 = 425, and 425 % 130 = 35. For
// "DARR", darr gives 8595 first, then dArr, having a capital, gives the result 8659.
const wchar_t* const kEntities035[] = {L"50222THORN", L"50254thorn", L"40402fnof", L"58221rdquo", L"48595darr", L"48659dArr", L""};
const wchar_t* const kEntities036[] = {L"40162cent", L"58722minus", L""};
const wchar_t* const kEntities037[] = {L"40170ordf", L"58707exist", L""};
const wchar_t* const kEntities038[] = {L""};
const wchar_t* const kEntities039[] = {L"40921Iota", L"40953iota", L"48596harr", L"48660hArr", L"58709empty", L""};
const wchar_t* const kEntities040[] = {L""};
const wchar_t* const kEntities041[] = {L"40167sect", L"40196Auml", L"40228auml", L"48226bull", L"48838sube", L""};
const wchar_t* const kEntities042[] = {L""};
const wchar_t* const kEntities043[] = {L"48592larr", L"48656lArr", L"58853oplus", L""};
const wchar_t* const kEntities044[] = {L"30176deg", L"40186ordm", L"58216lsquo", L""};
// "apos" (97+112+111+115) and "nbsp" (110+98+115+112) both sum to 435, and 435 % 130 = 45.
// "40039apos" is length 4, code point 39.
const wchar_t* const kEntities045[] = {L"40039apos", L"40160nbsp", L"40203Euml", L"40235euml", L"48712isin", L""};
const wchar_t* const kEntities046[] = {L"40918Zeta", L"40950zeta", L""};
const wchar_t* const kEntities047[] = {L"48195emsp", L"48719prod", L"38743and", L""};
const wchar_t* const kEntities048[] = {L"30935Chi", L"30967chi", L"48194ensp", L"38745cap", L""};
const wchar_t* const kEntities049[] = {L"40207Iuml", L"40239iuml", L"48594rarr", L"48658rArr", L"48706part", L"48869perp", L""};
const wchar_t* const kEntities050[] = {L"58217rsquo", L"38736ang", L"48836nsub", L""};
const wchar_t* const kEntities051[] = {L""};
const wchar_t* const kEntities052[] = {L"48593uarr", L"48657uArr", L"48901sdot", L""};
const wchar_t* const kEntities053[] = {L"40169copy", L"48364euro", L""};
const wchar_t* const kEntities054[] = {L"30919Eta", L"30951eta", L""};
const wchar_t* const kEntities055[] = {L"40214Ouml", L"40246ouml", L"48839supe", L""};
const wchar_t* const kEntities056[] = {L""};
const wchar_t* const kEntities057[] = {L""};
// "amp" and "reg" both sum to 318, and 318 % 130 = 58. "30038amp" gives code point 38, so "&amp;"
// decodes to a single "&".
const wchar_t* const kEntities058[] = {L"30038amp", L"30174reg", L""};
const wchar_t* const kEntities059[] = {L"48733prop", L""};
const wchar_t* const kEntities060[] = {L""};
const wchar_t* const kEntities061[] = {L"30208ETH", L"40220Uuml", L"30240eth", L"40252uuml", L"30934Phi", L"30966phi", L""};
const wchar_t* const kEntities062[] = {L""};
const wchar_t* const kEntities063[] = {L""};
const wchar_t* const kEntities064[] = {L""};
const wchar_t* const kEntities065[] = {L"40255yuml", L"40376Yuml", L""};
const wchar_t* const kEntities066[] = {L""};
// "quot" sums to 113+117+111+116 = 457, and 457 % 130 = 67.
const wchar_t* const kEntities067[] = {L"40034quot", L"48204zwnj", L""};
const wchar_t* const kEntities068[] = {L"38746cup", L"68756there4", L""};
const wchar_t* const kEntities069[] = {L"30929Rho", L"30961rho", L"38764sim", L""};
const wchar_t* const kEntities070[] = {L"30932Tau", L"30964tau", L"38834sub", L""};
const wchar_t* const kEntities071[] = {L"38206lrm", L"38207rlm", L"38747int", L""};
const wchar_t* const kEntities072[] = {L"30165yen", L"30936Psi", L"30968psi", L""};
const wchar_t* const kEntities073[] = {L""};
const wchar_t* const kEntities074[] = {L"30168uml", L"28805ge", L""};
const wchar_t* const kEntities075[] = {L"30982piv", L""};
const wchar_t* const kEntities076[] = {L""};
const wchar_t* const kEntities077[] = {L"30172not", L""};
const wchar_t* const kEntities078[] = {L""};
const wchar_t* const kEntities079[] = {L"28804le", L""};
const wchar_t* const kEntities080[] = {L"30173shy", L""};
const wchar_t* const kEntities081[] = {L"38721sum", L"28800ne", L"39674loz", L""};
const wchar_t* const kEntities082[] = {L""};
const wchar_t* const kEntities083[] = {L""};
const wchar_t* const kEntities084[] = {L"38835sup", L""};
const wchar_t* const kEntities085[] = {L"28715ni", L""};
const wchar_t* const kEntities086[] = {L""};
const wchar_t* const kEntities087[] = {L"20928Pi", L"20960pi", L"38205zwj", L""};
const wchar_t* const kEntities088[] = {L""};
// "gt" sums to 103+116 = 219, and 219 % 130 = 89. The longer "Lambda" and "lambda" share the
// bucket but are skipped by the length test.
const wchar_t* const kEntities089[] = {L"20062gt", L"60923Lambda", L"60955lambda", L""};
const wchar_t* const kEntities090[] = {L""};
const wchar_t* const kEntities091[] = {L""};
const wchar_t* const kEntities092[] = {L"60199Ccedil", L"60231ccedil", L""};
const wchar_t* const kEntities093[] = {L""};
// "lt" sums to 108+116 = 224, and 224 % 130 = 94.
const wchar_t* const kEntities094[] = {L"20060lt", L""};
const wchar_t* const kEntities095[] = {L"20926Xi", L"20958xi", L"28744or", L""};
const wchar_t* const kEntities096[] = {L"20924Mu", L"20956mu", L""};
const wchar_t* const kEntities097[] = {L"20925Nu", L"20957nu", L""};
const wchar_t* const kEntities098[] = {L"68224dagger", L"68225Dagger", L""};
// "thetasym" sums to 879, and 879 % 130 = 99. At length 8 it still fits the single length digit
// and DecodeEntities' nine-character limit. A name of ten or more characters, or a code point
// above 9999, cannot be written in this layout.
const wchar_t* const kEntities099[] = {L"80977thetasym", L""};
const wchar_t* const kEntities100[] = {L""};
const wchar_t* const kEntities101[] = {L""};
const wchar_t* const kEntities102[] = {L""};
const wchar_t* const kEntities103[] = {L"78501alefsym", L""};
const wchar_t* const kEntities104[] = {L""};
const wchar_t* const kEntities105[] = {L""};
const wchar_t* const kEntities106[] = {L""};
const wchar_t* const kEntities107[] = {L"60193Aacute", L"60195Atilde", L"60225aacute", L"60227atilde", L""};
const wchar_t* const kEntities108[] = {L""};
const wchar_t* const kEntities109[] = {L"60247divide", L"70927Omicron", L"70959omicron", L""};
const wchar_t* const kEntities110[] = {L"60192Agrave", L"60224agrave", L""};
const wchar_t* const kEntities111[] = {L"60201Eacute", L"60233eacute", L"60962sigmaf", L""};
const wchar_t* const kEntities112[] = {L"70917Epsilon", L"70949epsilon", L""};
const wchar_t* const kEntities113[] = {L""};
const wchar_t* const kEntities114[] = {L"60200Egrave", L"60232egrave", L""};
const wchar_t* const kEntities115[] = {L"60205Iacute", L"60237iacute", L""};
const wchar_t* const kEntities116[] = {L""};
const wchar_t* const kEntities117[] = {L""};
const wchar_t* const kEntities118[] = {L"60204Igrave", L"60236igrave", L"68230hellip", L""};
const wchar_t* const kEntities119[] = {L"60166brvbar", L""};
// Lookup within a bucket is a linear walk to the empty entry, so a long bucket like this costs
// more comparisons. "spades" sums to 640, and 640 % 130 = 120.
const wchar_t* const kEntities120[] = {L"60209Ntilde", L"60241ntilde", L"68704forall", L"58711nabla", L"69824spades", L""};
const wchar_t* const kEntities121[] = {L"60183middot", L"60189frac12", L"60211Oacute", L"60213Otilde", L"60243oacute", L"60245otilde", L""};
const wchar_t* const kEntities122[] = {L""};
const wchar_t* const kEntities123[] = {L"50184cedil", L"60188frac14", L""};
const wchar_t* const kEntities124[] = {L"50194Acirc", L"50198AElig", L"60210Ograve", L"50226acirc", L"50230aelig", L"60242ograve", L""};
const wchar_t* const kEntities125[] = {L"60190frac34", L"50915Gamma", L"50947gamma", L"58465image", L"58730radic", L""};
const wchar_t* const kEntities126[] = {L"60352Scaron", L"60353scaron", L""};
const wchar_t* const kEntities127[] = {L"60218Uacute", L"60250uacute", L"69829hearts", L""};
// "alpha" (518) and "upsilon" (778) both leave 128, so names of different lengths can share a
// bucket, each with its own case pair.
const wchar_t* const kEntities128[] = {L"50202Ecirc", L"50234ecirc", L"50913Alpha", L"70933Upsilon", L"50945alpha", L"70965upsilon", L""};
const wchar_t* const kEntities129[] = {L"68240permil", L""};

}  // namespace

// Position i must hold the bucket whose names hash to i, since NamedEntityValue indexes this array
// directly with the sum modulo kEntityBucketCount. Each of the slots must be filled, because the
// lookup dereferences the chosen bucket at once. Changing kEntityBucketCount means recomputing
// every entry's bucket.
const wchar_t* const* const kEntityBuckets[kEntityBucketCount] = {
    kEntities000, kEntities001, kEntities002, kEntities003, kEntities004, kEntities005,
    kEntities006, kEntities007, kEntities008, kEntities009, kEntities010, kEntities011,
    kEntities012, kEntities013, kEntities014, kEntities015, kEntities016, kEntities017,
    kEntities018, kEntities019, kEntities020, kEntities021, kEntities022, kEntities023,
    kEntities024, kEntities025, kEntities026, kEntities027, kEntities028, kEntities029,
    kEntities030, kEntities031, kEntities032, kEntities033, kEntities034, kEntities035,
    kEntities036, kEntities037, kEntities038, kEntities039, kEntities040, kEntities041,
    kEntities042, kEntities043, kEntities044, kEntities045, kEntities046, kEntities047,
    kEntities048, kEntities049, kEntities050, kEntities051, kEntities052, kEntities053,
    kEntities054, kEntities055, kEntities056, kEntities057, kEntities058, kEntities059,
    kEntities060, kEntities061, kEntities062, kEntities063, kEntities064, kEntities065,
    kEntities066, kEntities067, kEntities068, kEntities069, kEntities070, kEntities071,
    kEntities072, kEntities073, kEntities074, kEntities075, kEntities076, kEntities077,
    kEntities078, kEntities079, kEntities080, kEntities081, kEntities082, kEntities083,
    kEntities084, kEntities085, kEntities086, kEntities087, kEntities088, kEntities089,
    kEntities090, kEntities091, kEntities092, kEntities093, kEntities094, kEntities095,
    kEntities096, kEntities097, kEntities098, kEntities099, kEntities100, kEntities101,
    kEntities102, kEntities103, kEntities104, kEntities105, kEntities106, kEntities107,
    kEntities108, kEntities109, kEntities110, kEntities111, kEntities112, kEntities113,
    kEntities114, kEntities115, kEntities116, kEntities117, kEntities118, kEntities119,
    kEntities120, kEntities121, kEntities122, kEntities123, kEntities124, kEntities125,
    kEntities126, kEntities127, kEntities128, kEntities129,
};

}  // namespace Znapi
