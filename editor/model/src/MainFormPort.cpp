/*
 * Holds the main form pointer; RequireMainForm raises ErrObjectNotSet while it is null.
 */
#include "model/MainFormPort.h"

#include "runtime/RuntimeError.h"

namespace model {

MainFormPort* gMainForm = nullptr;

MainFormPort& RequireMainForm() {
    if (!gMainForm) rt::Raise(rt::ErrObjectNotSet);
    return *gMainForm;
}

} // namespace model
