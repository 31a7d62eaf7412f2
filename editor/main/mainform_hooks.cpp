// Procedures of the window whose work belongs to pages and roads that are
// built later (the library tree, the details page, the grids, the wheel page,
// the parameter dialog). Each is called where the window's steps call it;
// until its page lands it does nothing.
#include "MainForm.h"

void MainForm::StartLoadDevices() {}

void MainForm::SaveDeviceToMemory() {}

void MainForm::RefreshWheelsTab() {}

void MainForm::RefreshGrid() {}

void MainForm::PutParInRect(std::int16_t, std::int16_t) {}

void MainForm::CheckExtGrid(std::int16_t, std::int16_t) {}

void MainForm::RefreshWheelsGrid() {}

void MainForm::PutWheelInRect(std::int16_t, std::int16_t) {}

void MainForm::AddWheelSense(std::int16_t, std::int16_t) {}

// The parameter dialog's resolution list: "8 bit" until the dialog exists.
int MainForm::ParamResolutionListIndex() const { return 0; }
