#include "model/MainFormPort.h"

#include "runtime/RuntimeError.h"

namespace model {

MainFormPort* gMainForm = nullptr;

MainFormPort& MainForm() {
    if (!gMainForm) rt::Raise(rt::ErrObjectNotSet);
    return *gMainForm;
}

} // namespace model
