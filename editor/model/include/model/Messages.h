#pragma once
// Message boxes that several procedures of the model show.
namespace model {

// An OK box titled "Error".
void ShowError(const char16_t* text);

} // namespace model
