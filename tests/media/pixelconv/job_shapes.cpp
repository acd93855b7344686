/*
 * Builds, for each conversion in a name table, the lines one kernel call touches (side, plane,
 * layout, capacity, first symbol, count) and the counts and phase the job carries, then turns such
 * a shape into a PixelConversionJob over caller buffers. ShapeOf looks an entry up by the
 * conversion's name, or for a two-step record by its main step's name, runs the entry's builder,
 * and relabels the lines on the width step's side as bytes or words. JobOver points each plane
 * line at the unit of its first symbol and fills the colour matrices. TraitsOf reads the same
 * table, and StepsOf resolves composites through AllConversions and ElementaryConversion.
 */
#include "tests/media/pixelconv/job_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zntest {
namespace {

using Znapi::PixelConversions::PixelConversion;
using Znapi::PixelConversions::PixelConversionJob;
constexpr Layout P10 = Layout::Packed10;

// A count that the kernel must not read: using it would overrun the lines.
int32_t Unread(int n) { return 2 * n + 9; }

// An input line is read from `first` to its end, so its count is capacity - first: In(0, 0, P10,
// 10, 3) reads symbols 3 to 9, seven of them.
LineShape In(int plane, int line, Layout layout, int capacity, int first = 0) {
    return {false, plane, line, layout, capacity, first, capacity - first};
}

// The written count is given apart from the capacity, so a shape can say the kernel writes fewer
// symbols than the line holds, as the Floor-based counts below do.
LineShape Out(int plane, int line, Layout layout, int capacity, int written, int first = 0) {
    return {true, plane, line, layout, capacity, first, written};
}

// Rounds n down to a multiple of unit and gives 0 for n of 0 or less: Floor(13, 8) is 8, Floor(7,
// 8) is 0.
int Floor(int n, int unit) { return n > 0 ? n / unit * unit : 0; }
// Half(7) is 3; a negative count gives 0 rather than a negative half.
int Half(int n) { return n > 0 ? n / 2 : 0; }

// Plane i of the input becomes plane i of the output, each with its count.
template <Layout kIn, Layout kOut>
void PlaneByPlane(const ShapeArgs& a, JobShape& s) {
    // Only the plane-by-plane and scaling shapes set numPlanes; the others leave it 0.
    s.numPlanes = a.numPlanes;
    for (int p = 0; p < a.numPlanes; ++p) {
        const int n = a.planeCounts[p];
        s.lines.push_back(In(p, 0, kIn, n));
        // Each plane's output holds and receives all n symbols.
        s.lines.push_back(Out(p, 0, kOut, n, n));
        s.inCounts[p] = n;
        // The input count drives the call; the output count is set well past the line (n = 10
        // gives 29 against a line of 10), so a kernel that took it would run outside the line.
        s.outCounts[p] = Unread(n);
    }
}

template <int kLines>
void Downscale(const ShapeArgs& a, JobShape& s) {
    // Symbols per group: 8 for two lines, 16 for four.
    constexpr int kGroup = 8 * kLines / 2;
    s.numPlanes = a.numPlanes;
    for (int p = 0; p < a.numPlanes; ++p) {
        const int n = a.planeCounts[p];
        // kLines input lines of n symbols each, all in the same plane.
        for (int line = 0; line < kLines; ++line) s.lines.push_back(In(p, line, P10, n));
        // The output holds half of n but receives kGroup / 4 symbols per whole group: two lines
        // and n = 13 give Floor(13, 8) / 2 = 4; four lines and n = 40 give Floor(40, 16) / 4 = 8.
        s.lines.push_back(Out(p, 0, P10, Half(n), Floor(n, kGroup) / (kGroup / 4)));
        s.inCounts[p] = n;
        s.outCounts[p] = Unread(n);
    }
}

// One line in, one line out, driven by the input count.
void LineToLine(JobShape& s, int n, Layout in, Layout out, int outCapacity, int written) {
    s.lines = {In(0, 0, in, n), Out(0, 0, out, outCapacity, written)};
    s.inCounts[0] = n;
    s.outCounts[0] = Unread(n);
}

void Blank(const ShapeArgs& a, JobShape& s) {
    // No input line: an even number of symbols is written from symbol phase of a line of phase +
    // count, so phase 1 and count 5 give a line of 6 whose symbols 1 to 4 are written.
    s.lines = {Out(0, 0, P10, a.phase + a.count, Floor(a.count, 2), a.phase)};
    // Here the output count drives the call, so it is the real count rather than Unread.
    s.outCounts[0] = a.count;
    s.phase = a.phase;
}

// Written only in groups of 8: a count of 13 writes symbols 0 to 7.
void HalfLine(const ShapeArgs& a, JobShape& s) { LineToLine(s, a.count, P10, P10, a.count, Floor(a.count, 8)); }

// The line is dealt to `streams` stream lines in units of `unit` line
// symbols.
void Demux(const ShapeArgs& a, JobShape& s, int streams, int unit) {
    const int n = a.count;
    s.lines = {In(0, 0, P10, n)};
    // Stream t is output line t of plane 0: with 4 streams, unit 8 and n = 20, each holds 5
    // symbols and receives Floor(20, 8) / 4 = 4.
    for (int t = 0; t < streams; ++t) s.lines.push_back(Out(0, t, P10, n / streams, Floor(n, unit) / streams));
    s.inCounts[0] = n;
    s.outCounts[0] = Unread(n);
}

void Mux(const ShapeArgs& a, JobShape& s, int streams, int unit) {
    const int n = a.count;
    for (int t = 0; t < streams; ++t) {
        LineShape stream = In(0, t, P10, n / streams);
        // In would read each stream to its capacity, so the count is overridden with the share of
        // whole units.
        stream.count = Floor(n, unit) / streams;
        s.lines.push_back(stream);
    }
    s.lines.push_back(Out(0, 0, P10, n, Floor(n, unit)));
    // The output count drives here, so the input count is the one set past the lines.
    s.inCounts[0] = Unread(n);
    s.outCounts[0] = n;
}

void PackV210(const ShapeArgs& a, JobShape& s) {
    // The output starts at symbol phase of a line of phase + count, and its count drives the call.
    s.lines = {In(0, 0, Layout::V210, a.count), Out(0, 0, Layout::V210, a.phase + a.count, a.count, a.phase)};
    s.inCounts[0] = Unread(a.count);
    s.outCounts[0] = a.count;
    s.phase = a.phase;
}

void UnpackV210(const ShapeArgs& a, JobShape& s) {
    // The phase offsets the input instead: the V210 input is read from symbol phase and the output
    // written from 0.
    s.lines = {In(0, 0, Layout::V210, a.phase + a.count, a.phase), Out(0, 0, Layout::V210, a.count, a.count)};
    s.inCounts[0] = Unread(a.count);
    s.outCounts[0] = a.count;
    s.phase = a.phase;
}

void SplitPlanar(const ShapeArgs& a, JobShape& s) {
    const int n = a.count;
    // With n = 10, Floor gives 8 and groups is 2: plane 0 holds 5 and gets 4 symbols, planes 1 and
    // 2 get 2 each.
    const int groups = Floor(n, 4) / 4;
    s.lines = {In(0, 0, P10, n), Out(0, 0, P10, Half(n), 2 * groups), Out(1, 0, P10, groups, groups),
               Out(2, 0, P10, groups, groups)};
    s.inCounts[0] = n;
    for (int p = 0; p < 3; ++p) s.outCounts[p] = Unread(n);
}

void JoinPlanar(const ShapeArgs& a, JobShape& s) {
    const int n = a.count;
    // Planes 1 and 2 hold half of plane 0's count; the output gets 2 * Floor(n, 2) symbols, so n =
    // 5 writes 8 of its 10.
    s.lines = {In(0, 0, P10, n), In(1, 0, P10, Half(n)), In(2, 0, P10, Half(n)), Out(0, 0, P10, 2 * n, 2 * Floor(n, 2))};
    s.inCounts[0] = n;
    // Only plane 0's count drives; the other input counts are set past their lines.
    s.inCounts[1] = s.inCounts[2] = Unread(n);
    s.outCounts[0] = Unread(n);
}

void SplitTwoPlanes(const ShapeArgs& a, JobShape& s) {
    const int n = a.count;
    // n = 10 gives 4 symbols on each of the two output planes.
    const int samples = Floor(n, 4) / 2;
    s.lines = {In(0, 0, P10, n), Out(0, 0, P10, Half(n), samples), Out(1, 0, P10, Half(n), samples)};
    s.inCounts[0] = n;
    s.outCounts[0] = s.outCounts[1] = Unread(n);
}

void JoinTwoPlanes(const ShapeArgs& a, JobShape& s) {
    const int n = a.count;
    s.lines = {In(0, 0, P10, n), In(1, 0, P10, n), Out(0, 0, P10, 2 * n, 2 * n)};
    s.inCounts[0] = n;
    s.inCounts[1] = Unread(n);
    s.outCounts[0] = Unread(n);
}

void SplitTo420(const ShapeArgs& a, JobShape& s) {
    const int n = a.count;
    // Two input lines of plane 0 go to two lines of plane 0 and a single line of plane 1, each
    // receiving Floor(n, 4) / 2 symbols.
    const int samples = Floor(n, 4) / 2;
    s.lines = {In(0, 0, P10, n), In(0, 1, P10, n), Out(0, 0, P10, Half(n), samples), Out(0, 1, P10, Half(n), samples),
               Out(1, 0, P10, Half(n), samples)};
    s.inCounts[0] = n;
    s.outCounts[0] = s.outCounts[1] = Unread(n);
}

void JoinFrom420(const ShapeArgs& a, JobShape& s) {
    const int n = a.count;
    // Two lines of plane 0 and one of plane 1 in, two full output lines of 2n symbols out.
    s.lines = {In(0, 0, P10, n), In(0, 1, P10, n), In(1, 0, P10, n), Out(0, 0, P10, 2 * n, 2 * n),
               Out(0, 1, P10, 2 * n, 2 * n)};
    s.inCounts[0] = n;
    s.inCounts[1] = Unread(n);
    s.outCounts[0] = Unread(n);
}

struct ShapeEntry {
    const wchar_t* name;
    // Fills a freshly cleared JobShape from the arguments.
    void (*build)(const ShapeArgs& args, JobShape& shape);
    ConversionTraits traits;
};

// Fields in order: plane by plane, symbols per pixel, picture lines per call, tolerance.
constexpr ConversionTraits kLine = {false, 2, 1, 0};
constexpr ConversionTraits kLumaLine = {false, 1, 1, 0};
constexpr ConversionTraits kPlanes = {true, 2, 1, 0};

// A composite conversion is looked up by its main step's name, so it needs no entry of its own.
const ShapeEntry kShapes[] = {
    {L"Blank_Uyvy10", Blank, kLine},
    {L"Copy10", PlaneByPlane<P10, P10>, kPlanes},
    {L"Cnv10_16", PlaneByPlane<P10, Layout::Words>, kPlanes},
    {L"Cnv10_8", PlaneByPlane<P10, Layout::Bytes>, kPlanes},
    {L"Cnv16_10", PlaneByPlane<Layout::Words, P10>, kPlanes},
    {L"Cnv8_10", PlaneByPlane<Layout::Bytes, P10>, kPlanes},
    {L"CnvFull_Q2si", HalfLine, kLine},
    {L"CnvQ2si_Full", HalfLine, kLine},
    {L"Demux4k_Uyvy10", [](const ShapeArgs& a, JobShape& s) { Demux(a, s, 4, 8); }, kLine},
    {L"Mux4k_Uyvy10", [](const ShapeArgs& a, JobShape& s) { Mux(a, s, 4, 8); }, kLine},
    {L"Demux4k2si_Uyvy10", [](const ShapeArgs& a, JobShape& s) { Demux(a, s, 2, 16); }, kLine},
    {L"Mux4k2si_Uyvy10", [](const ShapeArgs& a, JobShape& s) { Mux(a, s, 2, 16); }, kLine},
    {L"Uyvy10_Scale2", Downscale<2>, {true, 2, 2, 0}},
    {L"Uyvy10_Scale4", Downscale<4>, {true, 2, 4, 0}},
    {L"Uyvy10_V210", [](const ShapeArgs& a, JobShape& s) { LineToLine(s, a.count, P10, Layout::V210, a.count, a.count); },
     kLine},
    {L"V210_Uyvy10", [](const ShapeArgs& a, JobShape& s) { LineToLine(s, a.count, Layout::V210, P10, a.count, a.count); },
     kLine},
    {L"Pack_V210", PackV210, kLine},
    {L"Unpack_V210", UnpackV210, kLine},
    {L"Rgb10_Uyvy10",
     [](const ShapeArgs& a, JobShape& s) { LineToLine(s, a.count, P10, P10, 2 * (a.count / 3), 4 * (a.count / 6)); },
     {false, 3, 1, 1}},
    {L"Uyvy10_Rgb10",
     [](const ShapeArgs& a, JobShape& s) { LineToLine(s, a.count, P10, P10, 3 * Half(a.count), 6 * (a.count / 4)); },
     {false, 2, 1, 2, true}},
    {L"Uyvy10_Y10", [](const ShapeArgs& a, JobShape& s) { LineToLine(s, a.count, P10, P10, Half(a.count), Half(a.count)); },
     kLine},
    {L"Y10_Uyvy10", [](const ShapeArgs& a, JobShape& s) { LineToLine(s, a.count, P10, P10, 2 * a.count, 2 * a.count); },
     kLumaLine},
    {L"Uyvy10_Yuv422P10", SplitPlanar, kLine},
    {L"Yuv422P10_Uyvy10", JoinPlanar, kLumaLine},
    {L"Uyvy10_Yuv422P2_10", SplitTwoPlanes, kLine},
    {L"Yuv422P2_10_Uyvy10", JoinTwoPlanes, kLumaLine},
    {L"Uyvy10_Yuv420P2_10", SplitTo420, {false, 2, 2, 0}},
    {L"Yuv420P2_10_Uyvy10", JoinFrom420, {false, 1, 2, 0}},
    {L"Uyvy10_Yuyv10", [](const ShapeArgs& a, JobShape& s) { LineToLine(s, a.count, P10, P10, a.count, Floor(a.count, 2)); },
     kLine},
    {L"Yuyv10_Uyvy10", [](const ShapeArgs& a, JobShape& s) { LineToLine(s, a.count, P10, P10, a.count, Floor(a.count, 2)); },
     kLine},
};

const ShapeEntry* FindEntry(const std::wstring& name) {
    for (const ShapeEntry& entry : kShapes) {
        // The wide string is compared with the entry's literal; the first match wins, and null
        // means no entry.
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

// The layout that a width step gives the side it stands on.
Layout NarrowSide(const PixelConversion& width) {
    // Only the two 8-bit width steps give bytes; any other conversion passed here is taken as
    // 16-bit words.
    return width.Name == L"Cnv8_10" || width.Name == L"Cnv10_8" ? Layout::Bytes : Layout::Words;
}

bool IsWidthStep(const PixelConversion& conversion) {
    const std::wstring& n = conversion.Name;
    // Exactly these four names count as width steps.
    return n == L"Cnv8_10" || n == L"Cnv10_8" || n == L"Cnv10_16" || n == L"Cnv16_10";
}

}  // namespace

int64_t LayoutBytes(Layout layout, int64_t n) {
    // An empty or negative count reaches no bytes.
    if (n <= 0) return 0;
    switch (layout) {
        case Layout::Bytes:
            return n;
        case Layout::Words:
            return 2 * n;
        case Layout::Packed10:
            // 10 bits per symbol rounded up to whole bytes: 3 symbols are 30 bits, 4 bytes.
            return (10 * n + 7) / 8;
        case Layout::V210:
            // Three symbols per 4-byte word, rounded up to whole words: 4 symbols take 8 bytes.
            return 4 * ((n + 2) / 3);
    }
    return 0;
}

int64_t UnitOffset(Layout layout, int64_t k) {
    switch (layout) {
        case Layout::Bytes:
            return k;
        case Layout::Words:
            return 2 * k;
        case Layout::Packed10:
            // The byte holding the symbol's first bit: symbol 3 starts at bit 30, in byte 3.
            return 10 * k / 8;
        case Layout::V210:
            // Symbol 4 lies in the second word, which starts at byte 4.
            return 4 * (k / 3);
    }
    return 0;
}

void FillColourMatrices(PixelConversionJob& job, double kr, double kb) {
    // Rows of m are the luma weights, then the two chroma rows built from them; k holds the four
    // inverse coefficients. With JobOver's weights 0.2126 and 0.0722, kg is 0.7152, k[0] is 1.5748
    // and k[3] is 1.8556.
    const double kg = 1 - kr - kb;
    const double m[9] = {kr,
                         kg,
                         kb,
                         -kr / (2 * (1 - kb)),
                         -kg / (2 * (1 - kb)),
                         0.5,
                         0.5,
                         -kg / (2 * (1 - kr)),
                         -kb / (2 * (1 - kr))};
    const double k[4] = {2 * (1 - kr), -2 * kb * (1 - kb) / kg, -2 * kr * (1 - kr) / kg, 2 * (1 - kb)};
    for (int i = 0; i < 9; ++i) {
        job.rgbToYcbcr[i] = m[i];
        const double range = i < 3 ? 876.0 : 896.0;
        // Each fixed entry is the double scaled by 8192 and by its row's range over 1020, rounded
        // to nearest; the first row uses 876, the two chroma rows 896.
        job.rgbToYcbcrFixed[i] = static_cast<int16_t>(std::lround(m[i] * 8192 * range / 1020));
    }
    for (int i = 0; i < 4; ++i) job.ycbcrToRgb[i] = k[i];
    const auto chroma = [](double weight) { return static_cast<int16_t>(std::lround(8192 * 1020 * weight / 896)); };
    const auto offset = [](double chromaWeights) {
        return static_cast<int16_t>(std::lround(2 * (0.5 - 64 * 1020 / 876.0 - 512 * 1020 * chromaWeights / 896)));
    };
    job.ycbcrToRgbFixed[0] = static_cast<int16_t>(static_cast<uint16_t>(std::lround(8192 * 1020 / 876.0)));
    // The fixed inverse comes in groups: a coefficient and its offset for k[0], two coefficients
    // and the offset of their sum for k[1] and k[2], a coefficient and its offset for k[3].
    job.ycbcrToRgbFixed[1] = chroma(k[0]);
    job.ycbcrToRgbFixed[2] = offset(k[0]);
    job.ycbcrToRgbFixed[3] = chroma(k[1]);
    job.ycbcrToRgbFixed[4] = chroma(k[2]);
    job.ycbcrToRgbFixed[5] = offset(k[1] + k[2]);
    job.ycbcrToRgbFixed[6] = chroma(k[3]);
    job.ycbcrToRgbFixed[7] = offset(k[3]);
}

PixelConversionJob JobOver(const JobShape& shape, const std::vector<uint8_t*>& lineStarts) {
    PixelConversionJob job;
    job.numPlanes = shape.numPlanes;
    job.phase = shape.phase;
    for (size_t i = 0; i < shape.lines.size(); ++i) {
        const LineShape& line = shape.lines[i];
        // Each line lands in the in or out plane its shape names, at the entry given by its line
        // number.
        auto& plane = line.output ? job.out[line.plane] : job.in[line.plane];
        // The pointer is moved to the unit of the first symbol: a packed 10-bit line whose first
        // symbol is 3 is addressed 3 bytes in.
        plane.lines[line.line] = lineStarts[i] + UnitOffset(line.layout, line.first);
        // The output plane count is one past the highest output plane any line uses.
        if (line.output) job.numOutPlanes = std::max(job.numOutPlanes, line.plane + 1);
    }
    for (int p = 0; p < 3; ++p) {
        // All three planes' counts are copied, including those a shape leaves zero.
        job.in[p].numSymbols = shape.inCounts[p];
        job.out[p].numSymbols = shape.outCounts[p];
    }
    // Every job carries the matrices for these luma weights of red and blue.
    FillColourMatrices(job, 0.2126, 0.0722);
    return job;
}

const std::vector<const PixelConversion*>& AllConversions() {
    // Built on the first call only; a function-local static is initialised once even with
    // concurrent callers.
    static const std::vector<const PixelConversion*> all = [] {
        std::vector<const PixelConversion*> list = {&Znapi::PixelConversions::Blank_Uyvy10};
        for (const PixelConversion* conversion : Znapi::PixelConversions::PixelConversionList) {
            list.push_back(conversion);
        }
        return list;
    }();
    return all;
}

const PixelConversion* ElementaryConversion(int64_t flag) {
    for (const PixelConversion* conversion : AllConversions()) {
        // The first record with exactly one step equal to the flag.
        if (conversion->Steps.size() == 1 && conversion->Steps[0] == flag) return conversion;
    }
    return nullptr;
}

CompositeSteps StepsOf(const PixelConversion& conversion) {
    CompositeSteps steps;
    // Anything but a two-step record whose steps both resolve gives empty steps, which ShapeOf and
    // TraitsOf treat as elementary.
    if (conversion.Steps.size() != 2) return steps;
    const PixelConversion* first = ElementaryConversion(conversion.Steps[0]);
    const PixelConversion* second = ElementaryConversion(conversion.Steps[1]);
    if (first == nullptr || second == nullptr) return steps;
    // Only the first step is tested: when it is not a width step, the second is taken as the width
    // step.
    steps.widthFirst = IsWidthStep(*first);
    steps.width = steps.widthFirst ? first : second;
    steps.main = steps.widthFirst ? second : first;
    return steps;
}

bool ShapeOf(const PixelConversion& conversion, const ShapeArgs& args, JobShape& shape) {
    shape = JobShape();
    const CompositeSteps steps = StepsOf(conversion);
    // A composite is looked up by its main step's name.
    const ShapeEntry* entry = FindEntry(steps.main != nullptr ? steps.main->Name : conversion.Name);
    if (entry == nullptr) return false;
    entry->build(args, shape);
    if (steps.width != nullptr) {
        for (LineShape& line : shape.lines) {
            // Width first relabels the input lines, width last the outputs: for Cnv8_10 followed
            // by a main step, the inputs become bytes.
            if (line.output != steps.widthFirst) line.layout = NarrowSide(*steps.width);
        }
    }
    return true;
}

ConversionTraits TraitsOf(const PixelConversion& conversion) {
    const CompositeSteps steps = StepsOf(conversion);
    const ShapeEntry* entry = FindEntry(steps.main != nullptr ? steps.main->Name : conversion.Name);
    // An unknown conversion gets default traits: not plane by plane, 2 symbols per pixel, one
    // line, no tolerance.
    return entry != nullptr ? entry->traits : ConversionTraits{false, 2, 1, 0, false};
}

std::string NarrowName(const PixelConversion& conversion) {
    // Each wchar_t is converted to char on its own, which keeps ASCII characters as they are.
    return std::string(conversion.Name.begin(), conversion.Name.end());
}

}  // namespace zntest
