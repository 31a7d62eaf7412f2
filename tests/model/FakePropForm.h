#pragma once
// A parameter dialog for model tests; installs itself as gPropForm while it lives.
#include "model/DialogPort.h"

namespace model::testing {

class FakePropForm : public PropFormPort {
public:
    FakePropForm() : previous_(gPropForm) { gPropForm = this; }
    ~FakePropForm() override { gPropForm = previous_; }
    FakePropForm(const FakePropForm&) = delete;
    FakePropForm& operator=(const FakePropForm&) = delete;

    int resolutionIndex = 0;
    int ParamResolutionListIndex() const override { return resolutionIndex; }

private:
    PropFormPort* previous_;
};

} // namespace model::testing
