/*
 * Checks a generator request and divides its value range into contiguous steps, without touching a
 * window or table. Each command check tests for empty fields, then the count, then the range, and
 * the first failure comes back as a stop with its message and focus. The plan is written only when
 * every test passes, so a caller must not use it after a stop.
 */
#include "StepsGenerator.h"

#include "StepsModel.h"
#include "runtime/Convert.h"

namespace params {

namespace {

constexpr std::int32_t kMaxGeneratedSteps = 256;

// The fraction is dropped before CLng sees the number, so "2.7" counts as 2 and is never rounded
// up.
std::int32_t WholeNumber(const QString& text) { return rt::CLng(WholePart(text)); }

GeneratorStop Stop(const char* text, GeneratorField focus = GeneratorField::None) {
    return {QString::fromLatin1(text), focus};
}

bool FieldsFilled(const GeneratorInput& in) { return !in.count.isEmpty() && !in.from.isEmpty() && !in.to.isEmpty(); }

// The checks both commands share once the count is known.
std::optional<GeneratorStop> CheckRange(const GeneratorInput& in, int mode, std::int32_t n, GeneratorPlan& plan) {
    const std::int32_t lo = WholeNumber(in.from);
    const std::int32_t hi = WholeNumber(in.to);
    // From above To would give steps that end before they start.
    if (lo < 0 || hi > DisplayMaximum(mode) || hi < 0 || lo > hi) return Stop("Illegal Values !", GeneratorField::From);
    // Both callers have already refused counts below 1, so an empty result here can only mean
    // fewer values than steps.
    auto ranges = DivideRange(lo, hi, n);
    if (!ranges) return Stop("Too many steps for the given range !", GeneratorField::From);
    plan.ranges = std::move(*ranges);
    return std::nullopt;
}

} // namespace

std::int32_t DisplayMaximum(int mode) {
    switch (mode) {
        case kPercent:
            return 100;
        case kDecimal8:
            return 255;
        default:
            return 65535;
    }
}

std::optional<std::vector<std::pair<std::int32_t, std::int32_t>>> DivideRange(std::int32_t lo, std::int32_t hi,
                                                                              std::int32_t n) {
    if (n < 1) return std::nullopt;
    // The subtraction is done in 64 bits so that extreme bounds cannot overflow.
    const std::int64_t values = std::int64_t{hi} - lo + 1;
    const std::int64_t size = values / n;
    if (size <= 0) return std::nullopt;
    const std::int64_t left = values - n * size;
    // With nothing left over, -1 never equals c, so no step is widened and the division by zero is
    // avoided. Otherwise left is below n, so spacing is at least 1.
    const std::int64_t spacing = left == 0 ? -1 : n / left;
    std::vector<std::pair<std::int32_t, std::int32_t>> steps;
    steps.reserve(static_cast<std::size_t>(n));
    std::int64_t v = lo;
    std::int64_t c = 0;
    // Dividing 0..9 by 4 gives size 2, left 2 and spacing 2, hence 0..1, 2..3, 4..6 and 7..9. The
    // last step takes whatever remains: 0..6 by 4 gives 0..0, 1..2, 3..3 and 4..6.
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int64_t min = v;
        std::int64_t max = hi;
        if (i != n - 1) {
            if (c == spacing) {
                v += size + 1;
                c = 0;
            } else {
                v += size;
                ++c;
            }
            max = v - 1;
        }
        steps.emplace_back(static_cast<std::int32_t>(min), static_cast<std::int32_t>(max));
    }
    return steps;
}

QString GeneratedStepName(const QString& stem, int k, bool shorten) {
    // Stem "steps" gives steps9, then step10 and step100, so a five-character stem stays within
    // seven characters up to step 256.
    if (shorten && stem.size() >= 5 && k >= 10) return stem.left(4) + QString::number(k);
    return stem + QString::number(k);
}

std::optional<GeneratorStop> CheckBuildNew(const GeneratorInput& in, int mode, GeneratorPlan& plan) {
    if (!FieldsFilled(in)) return Stop("Please complete filling out the fields!");
    const std::int32_t n = WholeNumber(in.count);
    if (n > kMaxGeneratedSteps) return Stop("Maximum steps number is: 256.");
    if (n <= 0) return Stop("Cant create 0 steps !\r\nPlease Fix the number of steps.", GeneratorField::Count);
    return CheckRange(in, mode, n, plan);
}

std::optional<GeneratorStop> CheckInsertRange(const GeneratorInput& in, int mode, int existingSteps,
                                              GeneratorPlan& plan) {
    if (!FieldsFilled(in)) return Stop("First fill out all the fields!");
    const std::int32_t n = WholeNumber(in.count);
    if (n > kMaxGeneratedSteps) return Stop("Maximum steps number is: 256.");
    // The count is capped first, so this sum stays small. With 250 steps present, 6 more are
    // accepted and 7 are refused.
    if (existingSteps + n > kMaxGeneratedSteps)
        return Stop("Too many steps !\r\nFix the number of steps.", GeneratorField::Count);
    if (n <= 0) return Stop("Cant create 0 steps !\r\nFix the number of steps.", GeneratorField::Count);
    return CheckRange(in, mode, n, plan);
}

} // namespace params
