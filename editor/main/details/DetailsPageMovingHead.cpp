// The "Moving Head" box and the default spans it writes for a new device.
#include <QCheckBox>
#include <QLineEdit>

#include "details/DetailsPage.h"
#include "model/DeviceChecks.h"
#include "runtime/Trap.h"

void DetailsPage::Flag1_Click() {
    rt::Trap(u"Flag1_Click", [this] {
        if (TextSpanPanTag == QStringLiteral("1")) {
            const bool movingHead = Flag1->isChecked();
            TextSpanPan->setText(movingHead ? QStringLiteral("540") : QStringLiteral("150"));
            TextSpanTilt->setText(movingHead ? QStringLiteral("270") : QStringLiteral("110"));
        }
        model::MarkDeviceModified();
    });
}
