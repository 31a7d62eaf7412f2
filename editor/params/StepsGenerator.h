#pragma once
// The rules of the steps generator, without a window: dividing a value range
// into steps of nearly equal size, naming them, and the checks of its two
// commands.
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace params {

// Where a refused command puts the focus.
enum class GeneratorField { None, Count, From };

struct GeneratorStop {
    QString text;
    GeneratorField focus = GeneratorField::None;
};

// The display maximum of a display mode: 100, 255 or 65535.
std::int32_t DisplayMaximum(int mode);

// lo..hi divided into n contiguous steps (n at least 1): every p-th step after
// p normal ones takes one value more, and the last ends at hi. None when the
// range has fewer values than steps.
std::optional<std::vector<std::pair<std::int32_t, std::int32_t>>> DivideRange(std::int32_t lo, std::int32_t hi,
                                                                              std::int32_t n);

// Name of generated step k: the stem and k; a stem of five characters or
// more gives up its fifth from step 10 on, unless shortening is off.
QString GeneratedStepName(const QString& stem, int k, bool shorten);

// The fields as the generator holds them.
struct GeneratorInput {
    QString count; // NumTxt
    QString stem;  // NameTxt
    QString from;  // MinText
    QString to;    // MaxText
};

// A checked request: the steps to make.
struct GeneratorPlan {
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
};

// Build New Steps in a display mode. A field that holds no number raises error 13.
std::optional<GeneratorStop> CheckBuildNew(const GeneratorInput& in, int mode, GeneratorPlan& plan);
// Insert Step Range with existingSteps already in the table.
std::optional<GeneratorStop> CheckInsertRange(const GeneratorInput& in, int mode, int existingSteps,
                                              GeneratorPlan& plan);

} // namespace params
