#pragma once
// facetButton: a push button that draws its whole face itself in one of seven
// looks (ButtonType 1 to 7) and three colour schemes, with a caption and its
// access key, a focus rectangle, a pressed look while a mouse button or the
// space bar holds it down, and a window region that cuts corner pixels for
// some looks. Its properties persist through a property bag under short keys.
#include <QFont>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "PropertyBag.h"
#include "SystemColors.h"
#include "facetColors.h"
#include "facetSurface.h"

class QShortcut;

namespace ui {

class facetButton : public QWidget {
    Q_OBJECT

public:
    // A new control: created and given the properties of a new control. A
    // loaded one then takes its saved properties by UserControl_ReadProperties.
    explicit facetButton(QWidget* parent = nullptr);
    ~facetButton() override;

    // Properties. Each write stores the value, repaints and reports its key.
    ColorValue BackColor() const { return backColor_; }
    void SetBackColor(ColorValue value);
    ColorValue ForeColor() const { return foreColor_; }
    void SetForeColor(ColorValue value);
    int ButtonType() const { return buttonType_; }
    void SetButtonType(int value);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    QFont Font() const { return font_; }
    void SetFont(const QFont& value);
    int ColorScheme() const { return colorScheme_; }
    void SetColorScheme(int value);
    bool ShowFocusRect() const { return showFocusRect_; }
    void SetShowFocusRect(bool value);
    QWidget* hWnd() { return this; }

    // The container's ambient flag: shown as the button that Enter would press.
    bool DisplayAsDefault() const { return displayAsDefault_; }
    void SetDisplayAsDefault(bool value);

    // What the control shows and holds, read only.
    const QImage& Face() const { return surface_.Image(); }
    const QRegion& Region() const { return region_; }
    QString AccessKeys() const { return accessKeys_; }
    const SchemeColors& Colors() const { return colors_; }
    // How many times the face was drawn in full.
    int PaintCount() const { return paintCount_; }

    // Persistence through the container's property bag.
    void UserControl_ReadProperties(const PropertyBag& bag);
    void UserControl_WriteProperties(PropertyBag& bag) const;

signals:
    void Click();
    void MouseDown(short button, short shift, float x, float y);
    void MouseMove(short button, short shift, float x, float y);
    void MouseUp(short button, short shift, float x, float y);
    void KeyPress(short keyAscii);
    void KeyDown(short keyCode, short shift);
    void KeyUp(short keyCode, short shift);
    // A property changed under its persistence key, so the container can mark
    // itself modified.
    void PropertyChanged(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    friend struct facetButtonTestAccess;

    enum : std::uint8_t { kStateUp = 0, kStateDown = 2 };

    void UserControl_Initialize();
    void UserControl_InitProperties();
    void UserControl_Resize();
    void UserControl_AmbientChanged();
    void UserControl_AccessKeyPress();
    void UserControl_GotFocus();
    void UserControl_LostFocus();
    void UserControl_Click();
    void UserControl_DblClick();
    void UserControl_MouseDown(short button, short shift, float x, float y);
    void UserControl_MouseMove(short button, short shift, float x, float y);
    void UserControl_MouseUp(short button, short shift, float x, float y);
    void UserControl_KeyDown(short keyCode, short shift, bool autoRepeat);
    void UserControl_KeyPress(short keyAscii);
    void UserControl_KeyUp(short keyCode, short shift);

    void ComputeSchemeColors();
    void BuildButtonRegion();
    void UpdateAccessKey();

    // The face (facetButtonFaces.cpp).
    void PaintButton(std::uint8_t state, bool force);
    void PaintBox(int x, int y, int w, int h, ColorValue color, bool frameOnly);
    void PaintSegment(int x1, int y1, int x2, int y2, ColorValue color);
    void PaintDot(int x, int y, ColorValue color);
    void PaintFocusFrame();
    void PaintUp();
    void PaintDown();
    void PaintDisabled();
    void TextUp();
    void TextDown();
    void Emboss();
    void Focus();
    void OutlineA(ColorValue c);
    void OutlineB(ColorValue c);
    void CornerDots(ColorValue c);
    void Bevel(ColorValue c1, ColorValue c2);
    void Raised();
    void RoundedFace();
    void DoubleEdge(ColorValue c1, ColorValue c2);
    void Gradient(ColorValue base, int amount, bool down);
    void FocusBox();
    bool HotLook() const;

    int buttonType_ = 0;
    int colorScheme_ = 0;
    int height_ = 0;
    int width_ = 0;
    ColorValue backColor_ = 0;
    ColorValue foreColor_ = 0;
    QString caption_;
    QFont font_;
    PixelRect captionUp_;
    PixelRect captionDown_;
    PixelRect focusRect_;
    QRegion region_;
    std::uint8_t lastMouseButton_ = 0;
    std::uint8_t lastKey_ = 0;
    bool enabled_ = false;
    bool hasFocus_ = false;
    bool showFocusRect_ = false;
    bool displayAsDefault_ = false;
    SchemeColors colors_;
    std::uint8_t lastState_ = kStateUp;
    QString lastCaption_;

    FacetSurface surface_;
    // The font the caption of this painting is drawn in: the drawing font,
    // or a bold copy of it, so the Font property never turns bold.
    QFont paintFont_;
    QString accessKeys_;
    QShortcut* accessShortcut_ = nullptr;
    // A press over the control waits for its release to become a click.
    bool clickPending_ = false;
    int paintCount_ = 0;
};

} // namespace ui
