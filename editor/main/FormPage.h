#pragma once
// A page of the main window: its controls (children of the window) and the
// procedures that belong to them. The window owns its pages; a handler
// connected with its page as context can never run after the page is gone.
#include <QObject>

class MainForm;

class FormPage : public QObject {
public:
    explicit FormPage(MainForm& form) : form_(form) {}
    FormPage(const FormPage&) = delete;
    FormPage& operator=(const FormPage&) = delete;

protected:
    MainForm& form_;
};
