// The page switch between details, parameter setup and wheel assignments.
#include <QComboBox>
#include <QFrame>
#include <QTabBar>
#include <QTableWidget>

#include "MainForm.h"
#include "model/Globals.h"
#include "runtime/Trap.h"

using model::gCurrentTab;

void MainForm::ChangeCurrentTab(std::int32_t iNewTAb, bool bDontRefresh) {
    rt::Trap(u"ChangeCurrentTab", [&] {
        // Asking for the page already shown does nothing, not even a refresh of its grid.
        if (iNewTAb == gCurrentTab) return;
        switch (iNewTAb) {
        case 1:
            // The flag is read for page 1 alone, where it makes the tab bar follow the page.
            if (bDontRefresh) {
                bUserPress = true;
                // Tab indexes count from 0, so page 1 is index 0.
                TabDeviceProp->setCurrentIndex(0);
                TabDeviceProp->update();
                bUserPress = false;
            }
            FrameDeviceDetails->setVisible(true);
            PictureParametrsSetUp->setVisible(false);
            PictureWheelAssign->setVisible(false);
            ParCombo->setVisible(false);
            break;
        case 2:
            // The details are not stored into the record here.
            FrameDeviceDetails->setVisible(false);
            PictureWheelAssign->setVisible(false);
            PictureParametrsSetUp->setVisible(true);
            // Refreshed first, so that the cell chosen next belongs to the new content.
            RefreshGrid();
            CfgGrid->setCurrentCell(0, 0);
            CfgGrid->setFocus();
            break;
        case 3:
            SaveDeviceToMemory();
            FrameDeviceDetails->setVisible(false);
            PictureParametrsSetUp->setVisible(false);
            PictureWheelAssign->setVisible(true);
            RefreshWheelsTab();
            break;
        default:
            break;
        }
        // Set last: if a step above throws, the old number stays and the same page can be asked
        // for again.
        gCurrentTab = iNewTAb;
    });
}
