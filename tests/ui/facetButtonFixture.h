#pragma once
// A shown, active host window with facet buttons in it, and a look at the
// button's private painting entry and flags for the face tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "SystemColors.h"
#include "facetButton.h"

namespace ui {

struct facetButtonTestAccess {
    static void Paint(facetButton& b, std::uint8_t state, bool force) { b.PaintButton(state, force); }
    static std::uint8_t LastState(const facetButton& b) { return b.lastState_; }
    static QString LastCaption(const facetButton& b) { return b.lastCaption_; }
    static bool HasFocusFlag(const facetButton& b) { return b.hasFocus_; }
    static void SetHasFocusFlag(facetButton& b, bool value) { b.hasFocus_ = value; }
};

} // namespace ui

class FacetFixture : public ::testing::Test {
protected:
    using Access = ui::facetButtonTestAccess;

    void SetUp() override {
        host_ = std::make_unique<QWidget>();
        host_->resize(240, 120);
        host_->show();
        host_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host_.get()));
    }

    // A button of the fixed-grey scheme at (10, 10), shown and sized.
    ui::facetButton* Make(int type, int w, int h, int scheme = ui::kSchemeFixedGreys) {
        auto* b = new ui::facetButton(host_.get());
        b->SetColorScheme(scheme);
        b->SetButtonType(type);
        b->setGeometry(10, 10, w, h);
        b->show();
        return b;
    }

    // A pixel of the face as a colour value 0x00BBGGRR.
    static ui::ColorValue Px(const ui::facetButton& b, int x, int y) {
        return ui::FromQColor(QColor::fromRgb(b.Face().pixel(x, y)));
    }

    QWidget* Host() const { return host_.get(); }

private:
    std::unique_ptr<QWidget> host_;
};
