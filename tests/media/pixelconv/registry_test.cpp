// The registry's records, checked by the rules that tie them together and
// to the kernels, rather than line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "media/pixelconv/kernels/multiplex_kernels.h"
#include "media/pixelconv/pixel_conversion.h"
#include "tests/media/pixelconv/job_shapes.h"

namespace zntest {
namespace {

using Znapi::MxPixelFormat;
using Znapi::PixelConversions::FormatPair;
using Znapi::PixelConversions::ImplLevel;
using Znapi::PixelConversions::LevelKernel;
using Znapi::PixelConversions::PixelConversion;
using Znapi::PixelConversions::StepFlag;
namespace F = Znapi::MxPixelFormats;
namespace Level = Znapi::PixelConversions::ImplLevels;
namespace PC = Znapi::PixelConversions;

// A record counts as composite only when it has exactly two step flags; every other record is
// treated as single-step here.
bool IsComposite(const PixelConversion& c) { return c.Steps.size() == 2; }

// rfind from position 0 can only match at the start, so this is a prefix test; an empty prefix
// always matches.
bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

// The format codes by name.
const std::map<std::wstring, MxPixelFormat>& FormatsByName() {
    // Built once on first call. Keys are the parts that conversion names split into, so parts such
    // as Cnv8, Scale2 or Full find no entry and are not checked by name.
    static const std::map<std::wstring, MxPixelFormat> formats = {
        {L"Uyvy8", F::Uyvy8},         {L"Uyvy10", F::Uyvy10},           {L"Uyvy16", F::Uyvy16},
        {L"Yuyv8", F::Yuyv8},         {L"Yuyv10", F::Yuyv10},           {L"Yuyv16", F::Yuyv16},
        {L"Y8", F::Y8},               {L"Y10", F::Y10},                 {L"Y16", F::Y16},
        {L"Yuv422P8", F::Yuv422P8},   {L"Yuv422P10", F::Yuv422P10},     {L"Yuv422P16", F::Yuv422P16},
        {L"Yuv422P2_8", F::Yuv422P2_8}, {L"Yuv422P2_10", F::Yuv422P2_10}, {L"Yuv422P2_16", F::Yuv422P2_16},
        {L"Yuv420P2_8", F::Yuv420P2_8}, {L"Yuv420P2_10", F::Yuv420P2_10}, {L"Yuv420P2_16", F::Yuv420P2_16},
        {L"Rgb8", F::Rgb8},           {L"Rgb10", F::Rgb10},             {L"Rgb16", F::Rgb16},
        {L"Raw8", F::Raw8},           {L"Raw10", F::Raw10},             {L"Raw16", F::Raw16},
        {L"V210", F::V210},
    };
    return formats;
}

// The 8-, 10- and 16-bit members of each format family, in the order in
// which the width conversions list them.
struct Family {
    // Pointers to these three members pick the side that a width change reads and the side it
    // writes.
    MxPixelFormat bits8, bits10, bits16;
};
// The order matters: the width-change check builds its expected pairs family by family and
// compares them as a sequence with the record's eight pairs.
const Family kFamilies[] = {
    {F::Uyvy8, F::Uyvy10, F::Uyvy16},
    {F::Rgb8, F::Rgb10, F::Rgb16},
    {F::Raw8, F::Raw10, F::Raw16},
    {F::Y8, F::Y10, F::Y16},
    {F::Yuv420P2_8, F::Yuv420P2_10, F::Yuv420P2_16},
    {F::Yuv422P8, F::Yuv422P10, F::Yuv422P16},
    {F::Yuv422P2_8, F::Yuv422P2_10, F::Yuv422P2_16},
    {F::Yuyv8, F::Yuyv10, F::Yuyv16},
};

// Keeps the record's pair order and turns formats into ints, so whole lists compare with EXPECT_EQ
// and print on failure.
std::vector<std::pair<int, int>> Pairs(const PixelConversion& c) {
    std::vector<std::pair<int, int>> pairs;
    for (const FormatPair& pair : c.FormatPairs) pairs.emplace_back(pair.input, pair.output);
    return pairs;
}

TEST(Registry, HoldsFortySixConversionsAndListsAllButTheBlankingGenerator) {
    // Counting names through a set means a doubled name lowers the total. The 45 listed records
    // plus the unlisted Blank_Uyvy10 make 46, and 29 single-step records plus 16 composites make
    // the 45.
    std::set<std::wstring> names;
    for (const PixelConversion* c : AllConversions()) names.insert(c->Name);
    EXPECT_EQ(names.size(), 46u);
    ASSERT_EQ(PC::PixelConversionList.size(), 45u);
    // Blank_Uyvy10 exists as a record and owns a step bit, but it must not appear in the list.
    EXPECT_EQ(std::count(PC::PixelConversionList.begin(), PC::PixelConversionList.end(), &PC::Blank_Uyvy10), 0);
    EXPECT_EQ(PC::Blank_Uyvy10.Name, L"Blank_Uyvy10");
    // The single-step conversions come first, then the sixteen composites.
    const auto firstComposite = std::find_if(PC::PixelConversionList.begin(), PC::PixelConversionList.end(),
                                             [](const PixelConversion* c) { return IsComposite(*c); });
    // If there were no composite, find_if would return end, the distance would be 45, and the
    // check would fail.
    EXPECT_EQ(firstComposite - PC::PixelConversionList.begin(), 29);
    EXPECT_TRUE(std::all_of(firstComposite, PC::PixelConversionList.end(),
                            [](const PixelConversion* c) { return IsComposite(*c); }));
    // The level order is compared exactly, not as a set.
    EXPECT_EQ(PC::ImplLevelList, (std::vector<ImplLevel>{3, 2, 4, 5, 0, 1}));
}

// Each elementary conversion owns one bit; bit 31's flag is sign-extended.
TEST(Registry, ElementaryConversionsOwnTheirStepBits) {
    // Indexed by bit. nullptr marks bits 22 and 23, which no conversion may own.
    const wchar_t* const kByBit[32] = {
        L"Cnv8_10",          L"Cnv10_8",           L"Cnv10_16",           L"Cnv16_10",
        L"CnvFull_Q2si",     L"CnvQ2si_Full",      L"Uyvy10_Yuyv10",      L"Uyvy10_Y10",
        L"Uyvy10_Yuv422P10", L"Uyvy10_Yuv422P2_10", L"Uyvy10_Yuv420P2_10", L"Uyvy10_Rgb10",
        L"Uyvy10_Scale2",    L"Uyvy10_Scale4",     L"Uyvy10_V210",        L"Yuyv10_Uyvy10",
        L"Y10_Uyvy10",       L"Yuv422P10_Uyvy10",  L"Yuv422P2_10_Uyvy10", L"Yuv420P2_10_Uyvy10",
        L"Rgb10_Uyvy10",     L"V210_Uyvy10",       nullptr,               nullptr,
        L"Copy10",           L"Pack_V210",         L"Unpack_V210",        L"Blank_Uyvy10",
        L"Mux4k_Uyvy10",     L"Mux4k2si_Uyvy10",   L"Demux4k_Uyvy10",     L"Demux4k2si_Uyvy10",
    };
    int elementary = 0;
    for (int bit = 0; bit < 32; ++bit) {
        const PixelConversion* owner = ElementaryConversion(StepFlag(bit));
        if (kByBit[bit] == nullptr) {
            // An unowned bit must map to no record at all.
            EXPECT_EQ(owner, nullptr) << "bit " << bit;
            continue;
        }
        ASSERT_NE(owner, nullptr) << "bit " << bit;
        EXPECT_EQ(owner->Name, kByBit[bit]);
        ++elementary;
    }
    // Thirty owned bits, which together with the 16 composites account for all 46 records.
    EXPECT_EQ(elementary, 30);
    // As a 32-bit int, bit 31 is negative, so widening it to int64_t sign-extends it instead of
    // giving 2^31.
    EXPECT_EQ(StepFlag(31), -(int64_t{1} << 31));
    // A composite's Steps hold its two flags in running order. Here 8 is bit 3 (Cnv16_10) before
    // bit 31 (Demux4k2si_Uyvy10). Below, 256 is bit 8 (Uyvy10_Yuv422P10) before 2, bit 1
    // (Cnv10_8).
    EXPECT_EQ(PC::Demux4k2si_Uyvy16_Uyvy10.Steps, (std::vector<int64_t>{8, -(int64_t{1} << 31)}));
    EXPECT_EQ(PC::Uyvy10_Yuv422P8.Steps, (std::vector<int64_t>{256, 2}));
}

// A composite is a width change (8 or 16 bits to 10, or back) joined to an
// elementary conversion: the width step stands on its 8- or 16-bit side and
// the composite accepts the formats that the two steps compose to.
TEST(Registry, CompositesJoinAWidthStepToAnElementaryConversion) {
    int composites = 0;
    for (const PixelConversion* c : AllConversions()) {
        if (!IsComposite(*c)) continue;
        ++composites;
        SCOPED_TRACE(NarrowName(*c));
        const CompositeSteps steps = StepsOf(*c);
        ASSERT_NE(steps.width, nullptr);
        // Each width conversion starts with Cnv and carries one pair per family, eight in all.
        EXPECT_TRUE(StartsWith(steps.width->Name, L"Cnv") && steps.width->FormatPairs.size() == 8);
        // Steps that widen to 10 bits must run first and steps that narrow from 10 bits must run
        // last.
        EXPECT_EQ(steps.widthFirst, steps.width->Name == L"Cnv16_10" || steps.width->Name == L"Cnv8_10");
        const PixelConversion& first = steps.widthFirst ? *steps.width : *steps.main;
        const PixelConversion& second = steps.widthFirst ? *steps.main : *steps.width;
        std::vector<std::pair<int, int>> composed;
        // Pairs are composed with the first step's pairs as the outer loop, so the composite's
        // list must follow that order. Example: Uyvy10_Yuv422P10's Uyvy10→Yuv422P10 meets
        // Cnv10_8's Yuv422P10→Yuv422P8 and gives Uyvy10→Yuv422P8.
        for (const FormatPair& a : first.FormatPairs) {
            for (const FormatPair& b : second.FormatPairs) {
                if (a.output == b.input) composed.emplace_back(a.input, b.output);
            }
        }
        EXPECT_EQ(Pairs(*c), composed);
    }
    EXPECT_EQ(composites, 16);
}

TEST(Registry, FormatPairsFollowTheNamesAndTheFamilies) {
    for (const PixelConversion* c : AllConversions()) {
        SCOPED_TRACE(NarrowName(*c));
        // A name of two formats joined by an underscore accepts exactly them.
        for (size_t cut = c->Name.find(L'_'); cut != std::wstring::npos; cut = c->Name.find(L'_', cut + 1)) {
            const auto input = FormatsByName().find(c->Name.substr(0, cut));
            const auto output = FormatsByName().find(c->Name.substr(cut + 1));
            if (input != FormatsByName().end() && output != FormatsByName().end()) {
                EXPECT_EQ(Pairs(*c), (std::vector<std::pair<int, int>>{{input->second, output->second}}));
            }
        }
    }
    struct WidthChange {
        const PixelConversion* conversion;
        MxPixelFormat Family::*from;
        MxPixelFormat Family::*to;
    };
    // Copy10 reads and writes the 10-bit member of each family.
    const WidthChange changes[] = {
        {&PC::Cnv8_10, &Family::bits8, &Family::bits10},   {&PC::Cnv10_8, &Family::bits10, &Family::bits8},
        {&PC::Cnv10_16, &Family::bits10, &Family::bits16}, {&PC::Cnv16_10, &Family::bits16, &Family::bits10},
        {&PC::Copy10, &Family::bits10, &Family::bits10},
    };
    for (const WidthChange& change : changes) {
        std::vector<std::pair<int, int>> expected;
        for (const Family& family : kFamilies) expected.emplace_back(family.*change.from, family.*change.to);
        EXPECT_EQ(Pairs(*change.conversion), expected) << NarrowName(*change.conversion);
    }
    // The blanking generator takes no input, so its input format is None.
    EXPECT_EQ(Pairs(PC::Blank_Uyvy10), (std::vector<std::pair<int, int>>{{F::None, F::Uyvy10}}));
    // These conversions rearrange or scale within Uyvy10, so Uyvy10 is on both sides.
    for (const PixelConversion* c : {&PC::CnvFull_Q2si, &PC::CnvQ2si_Full, &PC::Demux4k_Uyvy10, &PC::Mux4k_Uyvy10,
                                     &PC::Demux4k2si_Uyvy10, &PC::Mux4k2si_Uyvy10, &PC::Uyvy10_Scale2,
                                     &PC::Uyvy10_Scale4}) {
        EXPECT_EQ(Pairs(*c), (std::vector<std::pair<int, int>>{{F::Uyvy10, F::Uyvy10}})) << NarrowName(*c);
    }
    for (const PixelConversion* c : {&PC::Pack_V210, &PC::Unpack_V210}) {
        EXPECT_EQ(Pairs(*c), (std::vector<std::pair<int, int>>{{F::V210, F::V210}})) << NarrowName(*c);
    }
}

// Lines per call as the kernels take them (the harness's job shapes), and
// the phase periods of the three conversions that continue a line.
TEST(Registry, LineCountsAndPhasesMatchWhatTheKernelsTake) {
    for (const PixelConversion* c : AllConversions()) {
        SCOPED_TRACE(NarrowName(*c));
        ShapeArgs args;
        args.count = 64;
        args.planeCounts[0] = 64;
        JobShape shape;
        ASSERT_TRUE(ShapeOf(*c, args, shape));
        int in = 0;
        int out = 0;
        // Only plane 0 lines are counted, each as input or output by its flag, and compared with
        // the record's line counts.
        for (const LineShape& line : shape.lines) {
            if (line.plane == 0) ++(line.output ? out : in);
        }
        EXPECT_EQ(c->NumInLines, in);
        EXPECT_EQ(c->NumOutLines, out);
        // Blank_Uyvy10 has 4 phases, Pack_V210 and Unpack_V210 have 3, and every other record must
        // have exactly 1.
        const int phases = c == &PC::Blank_Uyvy10 ? 4 : c == &PC::Pack_V210 || c == &PC::Unpack_V210 ? 3 : 1;
        EXPECT_EQ(c->NumPhases, phases);
    }
}

TEST(Registry, FourKMultiplexersHoldTheAuxPairs) {
    // The same eleven pairs, in this order, for each multiplexer.
    const std::vector<std::pair<int, int>> kAuxPairs = {{62, 0}, {63, 0}, {64, 0}, {65, 0}, {66, 0}, {50, 0},
                                                        {51, 0}, {52, 0}, {53, 0}, {54, 0}, {55, 0}};
    int holders = 0;
    for (const PixelConversion* c : AllConversions()) {
        std::vector<std::pair<int, int>> aux;
        for (const auto& pair : c->AuxPairs) aux.emplace_back(pair.first, pair.second);
        // Mux4k2si and Demux4k2si names also start with these prefixes, and so do the four
        // composites built on them, which makes the eight holders.
        const bool multiplexer = StartsWith(c->Name, L"Mux4k") || StartsWith(c->Name, L"Demux4k");
        // Every other record must hold no aux pairs at all.
        const std::vector<std::pair<int, int>> expected = multiplexer ? kAuxPairs : std::vector<std::pair<int, int>>();
        EXPECT_EQ(aux, expected) << NarrowName(*c);
        holders += multiplexer;
    }
    EXPECT_EQ(holders, 8);
}

// The levels that have a kernel, for every conversion, in the order in
// which its record holds them. The table is the registry's contract, not a
// floor: a level added to a record changes which kernel start-up chooses
// as surely as one taken away.
struct KernelLevelsRow {
    const wchar_t* name;
    std::vector<ImplLevel> levels;
};

// One row per record, 46 in all; each row's levels are compared in order with the record's kernel
// list.
const KernelLevelsRow kKernelLevels[] = {
    {L"Blank_Uyvy10", {3, 2, 4}},
    {L"Cnv10_16", {3, 2, 4, 0}},
    {L"Cnv10_8", {3, 2, 4, 0}},
    {L"Cnv16_10", {3, 2, 4, 0}},
    {L"Cnv8_10", {3, 2, 4, 0}},
    {L"CnvFull_Q2si", {3, 2}},
    {L"CnvQ2si_Full", {3, 2}},
    {L"Copy10", {3, 2, 4}},
    {L"Demux4k2si_Uyvy10", {3, 4}},
    {L"Demux4k2si_Uyvy16_Uyvy10", {4}},
    {L"Demux4k_Uyvy10", {3, 4}},
    {L"Demux4k_Uyvy16_Uyvy10", {4}},
    {L"Mux4k2si_Uyvy10", {3, 4}},
    {L"Mux4k2si_Uyvy10_Uyvy16", {4}},
    {L"Mux4k_Uyvy10", {3, 4}},
    {L"Mux4k_Uyvy10_Uyvy16", {4}},
    {L"Pack_V210", {3, 2}},
    {L"Rgb10_Uyvy10", {3, 2, 4}},
    {L"Unpack_V210", {3, 2}},
    {L"Uyvy10_Rgb10", {3, 2, 4, 0}},
    {L"Uyvy10_Scale2", {3, 2, 4}},
    {L"Uyvy10_Scale4", {3, 2, 4}},
    {L"Uyvy10_V210", {3, 2, 5, 0}},
    {L"Uyvy10_Y10", {3, 2, 4}},
    {L"Uyvy10_Yuv420P2_10", {3, 2, 4, 0}},
    {L"Uyvy10_Yuv420P2_8", {4}},
    {L"Uyvy10_Yuv422P10", {3, 2, 4, 0}},
    {L"Uyvy10_Yuv422P16", {4}},
    {L"Uyvy10_Yuv422P2_10", {3, 2, 4, 0}},
    {L"Uyvy10_Yuv422P2_16", {4, 0}},
    {L"Uyvy10_Yuv422P2_8", {4}},
    {L"Uyvy10_Yuv422P8", {4}},
    {L"Uyvy10_Yuyv10", {3, 2, 4, 0}},
    {L"Uyvy10_Yuyv16", {4}},
    {L"Uyvy10_Yuyv8", {4}},
    {L"V210_Uyvy10", {3, 2, 5}},
    {L"Y10_Uyvy10", {3, 2, 4}},
    {L"Yuv420P2_10_Uyvy10", {3, 2, 4}},
    {L"Yuv420P2_8_Uyvy10", {4}},
    {L"Yuv422P10_Uyvy10", {3, 2, 4}},
    {L"Yuv422P16_Uyvy10", {4}},
    {L"Yuv422P2_10_Uyvy10", {3, 2, 4}},
    {L"Yuv422P2_16_Uyvy10", {4}},
    {L"Yuv422P2_8_Uyvy10", {4}},
    {L"Yuv422P8_Uyvy10", {4}},
    {L"Yuyv10_Uyvy10", {3, 2, 4, 0}},
};

// Casts each wide character to char; used only to put the ASCII names into failure messages.
std::string Narrow(const std::wstring& name) { return std::string(name.begin(), name.end()); }

// Every record holds exactly its row's levels, each with a kernel of its
// own (a level that repeats another level's function runs no code of that
// level), and every row names a record; no kernel of level 1. Only the two
// pair-order conversions share kernels.
TEST(Registry, KernelLevels) {
    std::map<std::wstring, std::vector<ImplLevel>> rows;
    for (const KernelLevelsRow& row : kKernelLevels) {
        // emplace fails when the name is already a key, which flags a doubled row.
        EXPECT_TRUE(rows.emplace(row.name, row.levels).second) << "twice in the table: " << Narrow(row.name);
    }
    // Maps each kernel function to the names of all the records that use it.
    std::map<Znapi::PixelConversions::PixelConversionKernel, std::set<std::wstring>> users;
    std::set<std::wstring> found;
    for (const PixelConversion* c : AllConversions()) {
        SCOPED_TRACE(NarrowName(*c));
        std::vector<ImplLevel> levels;
        std::map<Znapi::PixelConversions::PixelConversionKernel, ImplLevel> levelOf;
        for (const LevelKernel& entry : c->Kernels) {
            levels.push_back(entry.level);
            EXPECT_NE(entry.kernel, nullptr) << "level " << entry.level;
            // Within one record a kernel pointer may appear only once; a second level with the
            // same function is reported together with the level that held it first.
            const auto [first, fresh] = levelOf.emplace(entry.kernel, entry.level);
            EXPECT_TRUE(fresh) << "level " << entry.level << " holds the kernel of level " << first->second;
            users[entry.kernel].insert(c->Name);
        }
        // Asking for the Unused level must find no kernel on any record.
        EXPECT_EQ(c->FindKernel(Level::Unused), nullptr);
        const auto row = rows.find(c->Name);
        if (row == rows.end()) {
            // A record without a row fails, but the loop still goes on to the next record.
            ADD_FAILURE() << "not in the table";
            continue;
        }
        found.insert(c->Name);
        EXPECT_EQ(levels, row->second);
    }
    // found is a set, so the count is 1 when the row's record was seen and 0 when no record has
    // that name.
    for (const auto& [name, levels] : rows) EXPECT_EQ(found.count(name), 1u) << "no record: " << Narrow(name);
    for (const auto& [kernel, names] : users) {
        // A kernel used by more than one record may be shared only by the two pair-order swaps,
        // each of which undoes the other.
        if (names.size() > 1) {
            EXPECT_EQ(names, (std::set<std::wstring>{L"Uyvy10_Yuyv10", L"Yuyv10_Uyvy10"}));
        }
    }
    // FindKernel must return the very function stored for the Reference level.
    EXPECT_EQ(PC::Demux4k_Uyvy10.FindKernel(Level::Reference), &PC::Reference::Demux4k_Uyvy10);
}

}  // namespace
}  // namespace zntest
