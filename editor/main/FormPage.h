#pragma once
// A page of the main window: its controls (children of the window) and the
// procedures that belong to them. The window owns its pages; a handler
// connected with its page as context can never run after the page is gone.
#include <QObject>

#include "qtkit/FormBuilder.h"

class MainForm;

// Where each page lies in the window before the load step lays the pages out.
// The window is as wide as the widest page needs: the configuration and wheel
// grids' columns hold the longest type name whole.
inline constexpr qtkit::TwipsRect kPageDesignRect{3720, 1080, 11820, 7320};

class FormPage : public QObject {
public:
    explicit FormPage(MainForm& form) : form_(form) {}
    FormPage(const FormPage&) = delete;
    FormPage& operator=(const FormPage&) = delete;

protected:
    MainForm& form_;
};
