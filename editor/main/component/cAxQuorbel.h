#pragma once
// The editor library's one creatable class: the way into the editor. Start
// shows the main window and returns when it has closed; meanwhile a client
// may follow the window with GetMainFormPosition.
#include <cstdint>

class cAxQuorbel {
public:
    cAxQuorbel();
    ~cAxQuorbel(); // Class_Terminate
    int32_t Start(int32_t mode, int32_t id = 0, bool readOnly = false, bool bModal = true);
    bool GetMainFormPosition(float& Left, float& Top);
    void Class_Terminate();
};
