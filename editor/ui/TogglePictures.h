#pragma once
// The small state pictures of the image check box and option button (13 x 13
// pixels, drawn here in code) and which one a value shows in each look.
#include <QImage>
#include <cstdint>
#include <optional>

namespace ui {

// The look of a check box or option button, derived anew at every change.
enum class ToggleLook { Pressed, Over, Idle, Disabled };

enum class CheckPicture {
    PushedNoValue,
    MouseoverNoValue,
    IdleNoValue,
    DisabledNoValue,
    PushedChecked,
    MouseoverChecked,
    IdleChecked,
    CheckedDisabled,
    PushedGreyed,
    MouseoverGreyed,
    IdleGreyed,
    DisabledGrey,
};
inline constexpr int kCheckPictureCount = 12;

enum class OptionPicture {
    PushedChecked,
    PushedUnchecked,
    MouseoverChecked,
    MouseoverUnchecked,
    IdleChecked,
    IdleUnchecked,
    DisabledChecked,
    DisabledUnchecked,
};
inline constexpr int kOptionPictureCount = 8;

inline constexpr int kTogglePictureSize = 13;

// The picture of a check box value (0 unchecked, 1 checked, 2 greyed) in a
// look; none for any other value.
std::optional<CheckPicture> CheckPictureFor(std::int32_t value, ToggleLook look);
// The picture of an option button: the checked one for true.
OptionPicture OptionPictureFor(bool value, ToggleLook look);

const QImage& PictureOf(CheckPicture which);
const QImage& PictureOf(OptionPicture which);

} // namespace ui
