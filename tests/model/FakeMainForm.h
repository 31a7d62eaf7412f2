/*
 * Stands in for the window behind MainFormPort, so the model's rules can run without widgets. A
 * test sets the public fields, calls the model, then checks the fields and the two record lists.
 * The getters answer from those fields, and the setters write back to them, so the model reads
 * what it wrote before. Painting and waiting only leave a line in the call list, except that some
 * painters also move the current cell.
 */
#pragma once
// A main window for model tests: answers from its fields and records what the
// model asked it to do. Installs itself as gMainForm while it lives.
#include <string>
#include <utility>
#include <vector>

#include "model/MainFormPort.h"

namespace model::testing {

class FakeMainForm : public MainFormPort {
public:
    // The port in place before is kept and put back by the destructor, so fakes can be nested as
    // long as they are destroyed in reverse order.
    FakeMainForm() : previous_(gMainForm) { gMainForm = this; }
    ~FakeMainForm() override { gMainForm = previous_; }
    // A copy would put back previous_ a second time when it died, possibly after that port was
    // gone.
    FakeMainForm(const FakeMainForm&) = delete;
    FakeMainForm& operator=(const FakeMainForm&) = delete;

    // State the model reads.
    bool talvek = true;
    std::int16_t consoleWheels = 3;
    bool inDebug = false;
    std::int16_t devIndex = 0;
    bool hasNode = true;
    std::u16string nodeText;
    std::u16string nodeTag;
    bool delDevPic = false;
    std::int16_t cfgRow = 0, cfgCol = 0;       // current cell of the configuration grid
    std::int16_t wheelsRow = 0, wheelsCol = 0; // current cell of the wheel grid

    // What the model did.
    std::vector<std::pair<int, std::u16string>> statusTexts; // every panel write, in order
    // Status texts are kept apart, so the order between a panel write and a painter call cannot be
    // read from these lists.
    std::vector<std::string> calls;                          // painter and wait calls, e.g. "PutParInRect(2,3)"

    // Searches from the newest write backwards, giving the text the panel would show now. The
    // result is empty both for a panel never written and for one last written with an empty text.
    std::u16string PanelText(int panel) const {
        for (auto it = statusTexts.rbegin(); it != statusTexts.rend(); ++it)
            if (it->first == panel) return it->second;
        return {};
    }

    bool bTalvekOptionCreateType() const override { return talvek; }
    std::int16_t ConsoleWheelsNum() const override { return consoleWheels; }
    bool bInDebug() const override { return inDebug; }
    std::int16_t DevIndex() const override { return devIndex; }
    bool HasSelectedNode() const override { return hasNode; }
    std::u16string SelectedNodeText() const override { return nodeText; }
    std::u16string SelectedNodeTag() const override { return nodeTag; }
    void SetSelectedNodeTag(const std::u16string& tag) override { nodeTag = tag; }
    void SetStatusPanelText(int panel, const std::u16string& text) override { statusTexts.emplace_back(panel, text); }
    void BeginWait() override { calls.push_back("BeginWait"); }
    void EndWait() override { calls.push_back("EndWait"); }
    void RefreshGrid() override { calls.push_back("RefreshGrid"); }
    // Painting a cell makes it current, as on the real grids.
    void PutParInRect(std::int16_t r, std::int16_t c) override {
        calls.push_back(Cell("PutParInRect", r, c));
        cfgRow = r;
        cfgCol = c;
    }
    void CheckExtGrid(std::int16_t r, std::int16_t c) override { calls.push_back(Cell("CheckExtGrid", r, c)); }
    // A full repaint leaves the current cell at the bottom right: row 13 and, with 3 wheels,
    // column 3. Model code that needs the user's cell afterwards must save it first and set it
    // back.
    void RefreshWheelsGrid() override {
        calls.push_back("RefreshWheelsGrid");
        wheelsRow = 13; // the last cell painted
        wheelsCol = consoleWheels;
    }
    // Unlike PutParInRect, this records the call without moving the current cell.
    void PutWheelInRect(std::int16_t r, std::int16_t c) override { calls.push_back(Cell("PutWheelInRect", r, c)); }
    void AddWheelSense(std::int16_t r, std::int16_t c) override { calls.push_back(Cell("AddWheelSense", r, c)); }
    // One flag serves every index, so a test cannot give two devices different answers.
    bool GetDelDevPic(std::int16_t) const override { return delDevPic; }
    void SetDelDevPic(std::int16_t, bool value) override { delDevPic = value; }
    void ClearExtGrid() override { calls.push_back("ClearExtGrid"); }
    void GetCfgGridCell(std::int16_t& r, std::int16_t& c) const override {
        r = cfgRow;
        c = cfgCol;
    }
    // Cell moves are not added to calls; a test checks them through cfgRow and cfgCol.
    void SetCfgGridCell(std::int16_t r, std::int16_t c) override {
        cfgRow = r;
        cfgCol = c;
    }
    void GetWheelsGridCell(std::int16_t& r, std::int16_t& c) const override {
        r = wheelsRow;
        c = wheelsCol;
    }
    void SetWheelsGridCell(std::int16_t r, std::int16_t c) override {
        wheelsRow = r;
        wheelsCol = c;
    }
    void ShowCurrentBank(std::int32_t bank) override {
        calls.push_back("ShowCurrentBank(" + std::to_string(bank) + ")");
    }
    // Shares its field with bTalvekOptionCreateType, so the two answers cannot differ in a test.
    bool WorkInTalvek() const override { return talvek; }
    void ShowControlInUse(bool inUse) override {
        calls.push_back(inUse ? "ShowControlInUse(1)" : "ShowControlInUse(0)");
    }

private:
    // Tests compare these strings exactly, so the form has no spaces: "PutParInRect(2,3)".
    static std::string Cell(const char* name, int r, int c) {
        return std::string(name) + "(" + std::to_string(r) + "," + std::to_string(c) + ")";
    }
    // Not owned; it must outlive this object.
    MainFormPort* previous_;
};

} // namespace model::testing
