// Throughput of every pixel-conversion kernel at every level that the
// processor runs, on single lines (in cache) and on whole frames, at 1080p
// and 4K: bytes read plus written per second, and the ratio to a streaming
// copy of as many bytes measured in the same run.
//
//   pixelconv_bench [conversion name filter]
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_timer.h"
#include "bench/streaming_copy.h"
#include "media/pixelconv/pixel_conversion.h"
#include "platform/cpu_features.h"
#include "tests/media/pixelconv/job_shapes.h"

namespace {

using Znapi::CpuFeatures;
using Znapi::PixelConversions::ImplLevelInfo;
using Znapi::PixelConversions::kImplLevels;
using Znapi::PixelConversions::PixelConversion;
using Znapi::PixelConversions::PixelConversionJob;
using Znapi::PixelConversions::PixelConversionKernel;
using zntest::JobShape;
using zntest::LayoutBytes;
using zntest::LineShape;

constexpr double kGiga = 1e9;

struct AlignedFree {
    void operator()(uint8_t* p) const { _aligned_free(p); }
};
using AlignedBytes = std::unique_ptr<uint8_t, AlignedFree>;

// The jobs of `calls` calls on consecutive rows of every line of a shape,
// each line's rows in one 64-byte-aligned block filled with arbitrary bytes.
class Workload {
public:
    Workload(const JobShape& shape, int calls) {
        std::vector<int64_t> pitches;
        for (const LineShape& line : shape.lines) {
            // Room for the spare bytes and the aligned reads of the scalar code.
            const int64_t pitch = (LayoutBytes(line.layout, line.capacity) + 16 + 63) / 64 * 64;
            const size_t size = static_cast<size_t>(pitch * calls);
            blocks_.emplace_back(static_cast<uint8_t*>(_aligned_malloc(size + 64, 64)));
            for (size_t b = 0; b < size; ++b) blocks_.back().get()[b] = static_cast<uint8_t>(b * 131 + b / 4099);
            pitches.push_back(pitch);
            bytes_ += static_cast<double>(LayoutBytes(line.layout, line.count)) * calls;
        }
        for (int call = 0; call < calls; ++call) {
            std::vector<uint8_t*> starts;
            for (size_t i = 0; i < blocks_.size(); ++i) starts.push_back(blocks_[i].get() + pitches[i] * call);
            jobs_.push_back(zntest::JobOver(shape, starts));
        }
    }

    void Run(PixelConversionKernel kernel) const {
        for (const PixelConversionJob& job : jobs_) kernel(&job);
    }

    // Bytes that the kernel reads and writes over all calls.
    double bytes() const { return bytes_; }

private:
    std::vector<AlignedBytes> blocks_;
    std::vector<PixelConversionJob> jobs_;
    double bytes_ = 0;
};

struct Resolution {
    const char* name;
    int pixels;
    int lines;
};

struct Figures {
    double rate;
    double ofCopy;
};

// Every level's rate on the workload, against the best streaming copy of as
// many bytes measured between them: other programs share the memory bus.
std::vector<Figures> Measure(const Workload& work, const std::vector<PixelConversionKernel>& kernels, int rounds) {
    double copyRate = znbench::StreamingCopyRate(work.bytes() / 2);
    std::vector<double> rates;
    for (PixelConversionKernel kernel : kernels) {
        rates.push_back(work.bytes() / znbench::SecondsPerCall([&] { work.Run(kernel); }, 0.05, rounds));
        copyRate = std::max(copyRate, znbench::StreamingCopyRate(work.bytes() / 2));
    }
    std::vector<Figures> figures;
    for (double rate : rates) figures.push_back({rate, rate / copyRate});
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    const char* filter = argc > 1 ? argv[1] : "";
    const CpuFeatures cpu;
    struct Best {
        std::string conversion;
        const char* level;
        double ofCopy;
    };
    std::vector<Best> bestOn4K;
    for (const Resolution& resolution : {Resolution{"1080p", 1920, 1080}, Resolution{"4K", 3840, 2160}}) {
        std::printf("%s lines and frames\n%-26s %-9s %9s %8s %9s %8s\n", resolution.name, "conversion", "level",
                    "line GB/s", "of copy", "frame GB/s", "of copy");
        for (const PixelConversion* conversion : zntest::AllConversions()) {
            const std::string name = zntest::NarrowName(*conversion);
            if (name.find(filter) == std::string::npos) continue;
            std::vector<const ImplLevelInfo*> levels;
            std::vector<PixelConversionKernel> kernels;
            for (const ImplLevelInfo& level : kImplLevels) {
                const PixelConversionKernel kernel = conversion->FindKernel(level.level);
                if (kernel == nullptr || !level.runsOn(cpu)) continue;
                levels.push_back(&level);
                kernels.push_back(kernel);
            }
            if (kernels.empty()) continue;
            const zntest::ConversionTraits traits = zntest::TraitsOf(*conversion);
            zntest::ShapeArgs args;
            args.count = resolution.pixels * traits.symbolsPerPixel;
            args.planeCounts[0] = args.count;
            JobShape shape;
            zntest::ShapeOf(*conversion, args, shape);
            const Workload line(shape, 1);
            const Workload frame(shape, resolution.lines / traits.imageLinesPerCall);
            const std::vector<Figures> lineFigures = Measure(line, kernels, 7);
            const std::vector<Figures> frameFigures = Measure(frame, kernels, 3);
            Best best{name, "", 0};
            for (size_t l = 0; l < kernels.size(); ++l) {
                std::printf("%-26s %-9s %9.2f %8.2f %9.2f %8.2f\n", name.c_str(), levels[l]->name,
                            lineFigures[l].rate / kGiga, lineFigures[l].ofCopy, frameFigures[l].rate / kGiga,
                            frameFigures[l].ofCopy);
                if (frameFigures[l].ofCopy > best.ofCopy) best = {name, levels[l]->name, frameFigures[l].ofCopy};
            }
            if (resolution.pixels == 3840) bestOn4K.push_back(best);
        }
        std::printf("\n");
    }
    std::printf("4K frames, best level per conversion\n");
    for (const Best& best : bestOn4K) {
        std::printf("%-26s %-9s %8.2f of copy\n", best.conversion.c_str(), best.level, best.ofCopy);
    }
    return 0;
}
