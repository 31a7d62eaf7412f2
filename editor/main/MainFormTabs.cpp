// The page switch between details, parameter setup and wheel assignments.
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>

#include "MainForm.h"
#include "model/Globals.h"
#include "qtkit/Prompt.h"
#include "runtime/ScopedFlag.h"
#include "runtime/Trap.h"

using model::gCurrentTab;

// Switches between the three pages by showing one frame and hiding the others. gCurrentTab holds
// the page in force counted from 1, while the tab strip counts from 0, hence the plus and minus
// one. A switch first has the details page commit its input and stores the new number last, so a
// refusal can restore the strip from the old one. While code moves the strip, bUserPress is raised
// and the click handlers ignore the change.
void MainForm::ChangeCurrentTab(std::int32_t iNewTAb, bool bDontRefresh) {
    rt::Trap(u"ChangeCurrentTab", [&] {
        if (iNewTAb == gCurrentTab) return;
        // A refused ID or name keeps the details page, with its tab.
        auto stayOnPage = [this] {
            rt::ScopedFlag pressing(bUserPress);
            TabDeviceProp->setCurrentIndex(gCurrentTab - 1);
        };
        // Asked on every real page change, whichever page is being left, and before a frame is
        // hidden, so a refusal has only the strip to put back.
        if (!Details.CommitPage()) {
            stayOnPage();
            return;
        }
        switch (iNewTAb) {
            case 1:
                // True means that the strip is moved as well, for callers that did not come from
                // it. With false the strip stays as it is and only the frames change.
                if (bDontRefresh) {
                    rt::ScopedFlag pressing(bUserPress);
                    TabDeviceProp->setCurrentIndex(0);
                    TabDeviceProp->update();
                }
                Details.FrameDeviceDetails->setVisible(true);
                Params.PictureParametrsSetUp->setVisible(false);
                Wheels.PictureWheelAssign->setVisible(false);
                Params.ParCombo->setVisible(false);
                break;
            case 2:
                // The details are not stored into the record here.
                Details.FrameDeviceDetails->setVisible(false);
                Wheels.PictureWheelAssign->setVisible(false);
                Params.PictureParametrsSetUp->setVisible(true);
                Params.RefreshGrid();
                Params.CfgGrid->setCurrentCell(0, 0);
                Params.CfgGrid->setFocus();
                break;
            case 3:
                // The wheel page opens only after the details are stored. From page 1, a click on
                // index 2 asks for page 3; if the store fails, gCurrentTab is still 1 and the
                // strip returns to index 0.
                if (!Details.SaveDeviceToMemory()) {
                    stayOnPage();
                    return;
                }
                Details.FrameDeviceDetails->setVisible(false);
                Params.PictureParametrsSetUp->setVisible(false);
                Wheels.PictureWheelAssign->setVisible(true);
                Wheels.RefreshWheelsTab();
                break;
            default:
                break;
        }
        gCurrentTab = iNewTAb;
    });
}

// The tab bar highlights its selected tab itself.
void MainForm::TabDeviceProp_Click() {
    rt::Trap(u"TabDeviceProp_Click", [this] {
        if (bUserPress) return;
        ChangeCurrentTab(TabDeviceProp->currentIndex() + 1, false);
    });
}

void MainForm::ApplySelectedDeviceTab() {
    rt::Trap(u"TabDeviceProp_Click", [this] {
        if (bUserPress) return;
        ChangeCurrentTab(TabDeviceProp->currentIndex() + 1, false);
    });
}

void MainForm::Tab1_Click() {
    rt::Trap(u"Tab1_Click", [this] { ChangeCurrentTab(1, false); });
}

void MainForm::Tab2_Click() {
    rt::Trap(u"Tab2_Click", [this] {
        const QString id = Details.TxtId->text();
        // An empty or zero ID stops the switch here, with the focus put in the ID field and the
        // current page left showing.
        if (id.isEmpty() || id == QStringLiteral("0")) {
            qtkit::MsgBox(QStringLiteral("Please enter Id !"), qtkit::vbOKOnly, QStringLiteral("Error"));
            Details.TxtId->setFocus();
            return;
        }
        ChangeCurrentTab(2, false);
    });
}
