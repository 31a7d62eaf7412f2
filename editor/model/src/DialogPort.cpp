/*
 * Holds the property form's pointer; access through RequirePropForm raises ErrObjectNotSet while
 * null.
 */
#include "model/DialogPort.h"

#include "runtime/RuntimeError.h"

namespace model {

PropFormPort* gPropForm = nullptr;

PropFormPort& RequirePropForm() {
    if (!gPropForm) rt::Raise(rt::ErrObjectNotSet);
    return *gPropForm;
}

} // namespace model
