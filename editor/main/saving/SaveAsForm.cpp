/*
 * Builds the save-location window, fills it and turns its clicks into calls on the rules. The
 * constructor creates the controls, connects them and then loads the starting state, in that
 * order, because each step uses what the one before made. Two paths live side by side: the text
 * box holds the folder that Save hands over, while dir1Path_ is the folder of the drive list and
 * of the hidden frame's new and delete commands. Form_Load starts both from the current directory,
 * and after that they move separately.
 */
#include "saving/SaveAsForm.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <filesystem>
#include <system_error>

#include "model/Globals.h"
#include "model/Listing.h"
#include "model/MainFormPort.h"
#include "qtkit/DialogKeys.h"
#include "qtkit/FormBuilder.h"
#include "qtkit/Prompt.h"
#include "qtkit/WindowLook.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScopedFlag.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace {

// The user never sees the second frame: it lies beyond the dialog's edge.
constexpr int kOutOfView = -20000;

} // namespace

SaveAsForm::SaveAsForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("SaveAsForm"));
    qtkit::UseWindowFont(this);
    setWindowTitle(QStringLiteral("Save In..."));
    setModal(true);
    qtkit::KeepOpenOnEscape(this);
    Build();
    Connect();
    Form_Load();
}

void SaveAsForm::Build() {
    using qtkit::MakeButton;
    using qtkit::MakeLabel;
    qtkit::Place(this, {0, 0, 5400, 3600});
    qtkit::HoldLayoutSize(this);
    TextCurrentDirectory = qtkit::MakeText(this, "TextCurrentDirectory", {120, 120, 4560, 315});
    CommandSelectFolder = MakeButton(this, "CommandSelectFolder", QStringLiteral("..."), {4740, 120, 495, 315});
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Current Drive"), {120, 555, 1500, 255});
    Drive1 = qtkit::MakeCombo(this, "Drive1", {1680, 510, 3555, 315});
    Frame1 = qtkit::MakeFrame(this, "Frame1", QStringLiteral("File Creation Type"), {120, 1020, 5115, 1095});
    facetButtonCreateTypeTalvek =
        MakeButton(Frame1, "facetButtonCreateTypeTalvek", QStringLiteral("Brimsa/Talvek"), {240, 360, 2160, 495});
    facetButtonCreateTypeOrvalis =
        MakeButton(Frame1, "facetButtonCreateTypeOrvalis", QStringLiteral("Orvalis"), {2715, 360, 2160, 495});
    // No button group ties the two together: ChangeCreationType sets both checks after each click.
    for (QPushButton* b : {facetButtonCreateTypeTalvek, facetButtonCreateTypeOrvalis}) b->setCheckable(true);
    facetButton2 = MakeButton(this, "facetButton2", QStringLiteral("Save"), {120, 2400, 1815, 495});
    CancelButton = MakeButton(this, "CancelButton", QStringLiteral("Cancel"), {3420, 2400, 1815, 495});

    // Controls made as children of Frame2 are hidden with it but still work from code: Dir1 is
    // refilled whenever SetDir1 succeeds.
    Frame2 = qtkit::MakeFrame(this, "Frame2", QStringLiteral("Invisible Stuff"), {kOutOfView, 0, 4500, 3300});
    facetButton3 = MakeButton(Frame2, "facetButton3", QStringLiteral("New Folder"), {120, 2640, 1815, 495});
    facetButton4 = MakeButton(Frame2, "facetButton4", QStringLiteral("Delete Folder"), {2280, 2640, 1815, 495});
    Dir1 = qtkit::MakeList(Frame2, "Dir1", {120, 600, 4200, 1935});
    Label2 = MakeLabel(Frame2, "Label2", QStringLiteral("Current Directory"), {120, 300, 2000, 255});
    // Out of view is not out of reach: hidden, none of its commands takes the
    // focus or a key (Delete Folder would delete the library).
    Frame2->hide();
}

void SaveAsForm::Connect() {
    connect(facetButton2, &QPushButton::clicked, this, [this] { facetButton2_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(facetButtonCreateTypeTalvek, &QPushButton::clicked, this, [this] { facetButtonCreateTypeTalvek_Click(); });
    connect(facetButtonCreateTypeOrvalis, &QPushButton::clicked, this,
            [this] { facetButtonCreateTypeOrvalis_Click(); });
    connect(CommandSelectFolder, &QPushButton::clicked, this, [this] { CommandSelectFolder_Click(); });
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) Drive1_Change();
    });
    connect(facetButton3, &QPushButton::clicked, this, [this] { facetButton3_Click(); });
    connect(facetButton4, &QPushButton::clicked, this, [this] { facetButton4_Click(); });
    // The frame's close box, like Cancel, leaves gSaveAsOk false.
    connect(this, &QDialog::rejected, this, [this] { rules_.Cancel(); });
}

void SaveAsForm::Form_Load() {
    rt::Trap(u"ChangeCreationType", [this] {
        // The rules settle the type first, as the buttons then show it. SetDir1 has to come before
        // the text box and FillDrives, which both read dir1Path_.
        rules_.Load(model::RequireMainForm().bTalvekOptionCreateType());
        ChangeCreationType(rules_.CreationType());
        SetDir1(QDir::currentPath());
        TextCurrentDirectory->setText(dir1Path_);
        FillDrives();
    });
}

void SaveAsForm::FillDrives() {
    // Clearing the combo and adding its first item both move the current index, so the flag covers
    // the whole fill; otherwise Drive1_Change would replace dir1Path_ with the first volume's
    // root. With dir1Path_ at D:/work on a volume rooted at D:/, the D:/ entry ends up selected.
    rt::ScopedFlag loading(loading_);
    Drive1->clear();
    const QString here = QStorageInfo(dir1Path_).rootPath();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        Drive1->addItem(volume.rootPath(), volume.rootPath());
        if (volume.rootPath() == here) Drive1->setCurrentIndex(Drive1->count() - 1);
    }
}

bool SaveAsForm::SetDir1(const QString& folder) {
    const QDir dir(folder);
    // A refused folder leaves both the stored path and the list as they were, so callers may try
    // another one.
    if (!dir.exists() || !dir.isReadable()) return false;
    dir1Path_ = dir.absolutePath();
    RefreshDir1();
    return true;
}

void SaveAsForm::RefreshDir1() {
    Dir1->clear();
    for (const QString& sub : QDir(dir1Path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        Dir1->addItem(sub);
}

void SaveAsForm::ChangeCreationType(std::int32_t type) {
    rt::Trap(u"ChangeCreationType", [&] {
        rules_.ChangeCreationType(type);
        // Read back from the rules, which fold other values to 0: a type of 5 checks Talvek.
        // Setting both checks also undoes the toggle Qt has already made when the user clicks the
        // button that was checked.
        const bool orvalis = rules_.CreationType() == 1;
        facetButtonCreateTypeOrvalis->setChecked(orvalis);
        facetButtonCreateTypeTalvek->setChecked(!orvalis);
    });
}

void SaveAsForm::facetButton2_Click() {
    rt::Trap(u"facetButton2_Click", [this] {
        // The results must be stored before done ends the dialog, since the caller may read them
        // as soon as it returns.
        rules_.Save(TextCurrentDirectory->text());
        done(QDialog::Accepted);
    });
}

void SaveAsForm::CancelButton_Click() {
    rules_.Cancel();
    // Rejecting also emits rejected, so the lambda in Connect calls rules_.Cancel once more, with
    // the same result.
    done(QDialog::Rejected);
}

void SaveAsForm::facetButtonCreateTypeTalvek_Click() { ChangeCreationType(0); }

void SaveAsForm::facetButtonCreateTypeOrvalis_Click() { ChangeCreationType(1); }

void SaveAsForm::CommandSelectFolder_Click() {
    rt::Trap(u"ChangeCreationType", [this] {
        const std::u16string chosen = model::BrowseFolder(0, TextCurrentDirectory->text().toStdU16String());
        const QString path = QString::fromStdU16String(chosen);
        if (SaveAsRules::TakesBrowsedFolder(path)) TextCurrentDirectory->setText(path);
    });
}

void SaveAsForm::Drive1_Change() {
    const QString drive = Drive1->currentData().toString();
    if (SetDir1(drive)) return;
    // The list moves to gDirPath before the message appears, provided that folder can be read.
    SetDir1(QString::fromStdU16String(model::gDirPath));
    qtkit::MsgBox(QStringLiteral("The drive ") + drive + QStringLiteral(" cannot be read."), qtkit::vbOKOnly,
                  QStringLiteral("Unavaiable Path"));
}

void SaveAsForm::facetButton3_Click() {
    rt::Trap(u"facetButton3_Click", [this] {
        const auto answer = qtkit::Prompts().InputBox(QStringLiteral("Enter The New Folder Name."),
                                                      QStringLiteral("Create New Folder"));
        // A cancelled prompt becomes an empty answer, so cancelling and entering nothing both end
        // quietly at the next line.
        const QString path = SaveAsRules::NewFolderPath(dir1Path_, answer.value_or(QString()));
        if (path.isEmpty()) return;
        std::error_code ec;
        // create_directory makes one level only, and returns false without an error code when the
        // folder is already there. Testing the result instead of ec reports that case too.
        if (!std::filesystem::create_directory(std::filesystem::path(path.toStdString()), ec))
            rt::Raise(rt::ErrPathFileAccess, u"Cannot create the folder " + path.toStdU16String());
        RefreshDir1();
    });
}

void SaveAsForm::facetButton4_Click() {
    rt::Trap(u"facetButton4_Click", [this] {
        const int answer = qtkit::MsgBox(QStringLiteral("Are you sure you want to delete the folder:\r\n") + dir1Path_,
                                         qtkit::vbYesNo, QStringLiteral("Delete Folder"));
        if (answer != qtkit::vbYes) return;
        // An error raised here skips the next line, so dir1Path_ keeps naming the folder. After
        // success, D:/lib/old gives way to D:/lib.
        DelAll(dir1Path_);
        SetDir1(SaveAsRules::FolderAfterDelete(dir1Path_));
    });
}

void SaveAsForm::DelAll(const QVariant& DirtoDelete) {
    const std::filesystem::path p(DirtoDelete.toString().toStdString());
    std::error_code ec;
    // remove_all treats a missing path as nothing to remove, not as an error, so absence has to be
    // tested first.
    if (!std::filesystem::exists(p, ec)) rt::Raise(rt::ErrPathNotFound);
    std::filesystem::remove_all(p, ec);
    if (ec) rt::Raise(rt::ErrPermissionDenied, rt::FromUtf8(ec.message()));
}
