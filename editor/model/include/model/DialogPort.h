#pragma once
// What the device model needs of the open parameter dialog. PropForm
// implements it and gPropForm points to it while the dialog exists; model
// tests use a fake. No window toolkit here.
namespace model {

class PropFormPort {
public:
    virtual ~PropFormPort() = default;
    // Selected index of the dialog's resolution list (0 "8 bit", 1 "16 bit").
    virtual int ParamResolutionListIndex() const = 0;
};

// The parameter dialog, or null when none is open.
extern PropFormPort* gPropForm;

// gPropForm, or error 91 ("Object variable ... not set") when no dialog is open.
PropFormPort& RequirePropForm();

} // namespace model
