#pragma once
// A stand-in for the editor class, registered under "Quorbel.CAxQuorbel" in a
// temporary registry. Start runs an event loop until told to quit;
// GetMainFormPosition answers from a script.
#include <cstdint>
#include <functional>
#include <vector>

namespace fake_editor {

struct Answer {
    bool shown = false;      // the result; false writes junk the launcher must ignore
    float left = 0, top = 0; // twips
    bool fail = false;       // the call fails instead
};

struct StartCall {
    std::int32_t mode, id;
    bool readOnly, bModal;
};

void Reset();
// Writes the registry entry (the registry named by the environment).
int Register();
void Script(std::vector<Answer> answers); // one per call; the last repeats
// Runs inside each GetMainFormPosition call (1-based), before it answers.
void OnPositionCall(std::function<void(int call)> hook);
void QuitStart(); // ends a running Start
void FailCreation(bool fail);
void FailStart(bool fail);

int Created();
const std::vector<StartCall>& StartCalls();
int PositionCalls();

} // namespace fake_editor
