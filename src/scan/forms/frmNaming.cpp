/*
 * Edits one NamingOptions value in a dialog. The constructor builds the widgets and fills them
 * with the defaults; SetOptions and Options then carry a value into and out of them, and
 * LoadSettings and SaveSettings do the same with an ini file. The widgets hold the only copy of
 * the value. Closing with Ok sets OkPressed and writes nothing, so the caller reads Options or
 * calls SaveSettings itself.
 */
#include "scan/forms/frmNaming.h"

#include "platform/IniFile.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A caption's position is its radio button's id and so the number kept in FieldOrder: 0 is "Track,
// Artist, Album", 5 is "Artist, Track, Album". Reordering the captions would change what a stored
// number means.
const char* const OrderCaptions[] = {"Track, Artist, Album", "Album, Track, Artist", "Artist, Album, Track",
                                     "Track, Album, Artist", "Album, Artist, Track", "Artist, Track, Album"};
// Positions are the values of FieldIgnore, so "None" is 3, not -1.
const char* const IgnoreCaptions[] = {"Album", "Artist", "Track", "None"};
// Suggestions only: the text is read back, not the index, so these may be reordered freely. The
// blanks are part of a separator; " - " and "-" differ.
const char* const Separators[] = {"-", " - ", "- ", "=", " = ", "= ", "+", " + ", "+ ",
                                  "_", " _ ", "_ ", "/", " / ", "/ ", "*", " * ", "* "};

// A two-column group of radio buttons whose ids are their indices.
QButtonGroup* RadioGroup(QGroupBox* box, const QString& prefix, const char* const* captions, int count)
{
    auto* group = new QButtonGroup(box);
    auto* grid = new QGridLayout(box);
    // Rounded up, so an odd count gets a longer first column. Ids run down the columns: of six
    // buttons in three rows, id 3 goes to row 0, column 1.
    const int rows = (count + 1) / 2;
    for (int i = 0; i < count; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(captions[i]), box);
        radio->setObjectName(prefix + QString::number(i));
        // The id is given explicitly; Qt would otherwise hand out negative ones, and checkedId()
        // could not serve as an index.
        group->addButton(radio, i);
        grid->addWidget(radio, i % rows, i / rows);
    }
    return group;
}

// -1 checks nothing: an exclusive group cannot be emptied while exclusive.
void SelectIndex(QButtonGroup* group, int index)
{
    // An index no button has, such as 9 in a group of six, clears the group just as -1 does.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(group->id(b) == index);
    group->setExclusive(true);
}

QCheckBox* CheckBox(const QString& name, const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

TfrmFileNames::TfrmFileNames(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmFileNames"));
    setWindowTitle(QStringLiteral("Auto-Track Naming Setup..."));
    // The design size fits the old 8-point system font; with today's fonts
    // the dialog takes the size its contents need, at least that, and keeps it.
    setMinimumSize(313, 385);

    auto* grpCDA = new QGroupBox(QStringLiteral("CD Audio Files"), this);
    grpCDA->setObjectName(QStringLiteral("grpCDA"));
    edtPrefix_ = new QLineEdit(grpCDA);
    edtPrefix_->setObjectName(QStringLiteral("edtPrefix"));
    auto* cdaRow = new QHBoxLayout(grpCDA);
    cdaRow->addWidget(new QLabel(QStringLiteral("Filename Prefix:"), grpCDA));
    cdaRow->addWidget(edtPrefix_);

    auto* grpMP3 = new QGroupBox(QStringLiteral("MP3 Files"), this);
    grpMP3->setObjectName(QStringLiteral("grpMP3"));
    auto* grpNameOrder = new QGroupBox(QStringLiteral("Information Order (From Filename)"), grpMP3);
    grpNameOrder->setObjectName(QStringLiteral("grpNameOrder"));
    nameOrder_ = RadioGroup(grpNameOrder, QStringLiteral("radOrder"), OrderCaptions, 6);
    cmbInfoSep_ = new QComboBox(grpMP3);
    cmbInfoSep_->setObjectName(QStringLiteral("cmbInfoSep"));
    // Lets the user type a separator that the list lacks.
    cmbInfoSep_->setEditable(true);
    for (const char* s : Separators)
        cmbInfoSep_->addItem(QString::fromLatin1(s));
    auto* grpIgnore = new QGroupBox(QStringLiteral("If field missing, ignore..."), grpMP3);
    grpIgnore->setObjectName(QStringLiteral("grpIgnore"));
    ignore_ = RadioGroup(grpIgnore, QStringLiteral("radIgnore"), IgnoreCaptions, 4);
    chkUseTags_ = CheckBox(QStringLiteral("chkUseTags"), QStringLiteral("Use MP3 'Tags'"), grpMP3);
    chkTracksNos_ = CheckBox(QStringLiteral("chkTracksNos"), QStringLiteral("Scan For Track Numbers"), grpMP3);
    chkDirAlbumName_ = CheckBox(QStringLiteral("chkDirAlbumName"), QStringLiteral("Use Path As Album Name"), grpMP3);
    chkFormatText_ = CheckBox(QStringLiteral("chkFormatText"), QStringLiteral("Auto-Format Text"), grpMP3);

    auto* mp3 = new QVBoxLayout(grpMP3);
    mp3->addWidget(grpNameOrder);
    auto* sepRow = new QHBoxLayout;
    sepRow->addWidget(new QLabel(QStringLiteral("Field Seperator:"), grpMP3));
    sepRow->addWidget(cmbInfoSep_);
    mp3->addLayout(sepRow);
    mp3->addWidget(grpIgnore);
    auto* checks = new QGridLayout;
    checks->addWidget(chkUseTags_, 0, 0);
    checks->addWidget(chkTracksNos_, 0, 1);
    checks->addWidget(chkDirAlbumName_, 1, 0);
    checks->addWidget(chkFormatText_, 1, 1);
    mp3->addLayout(checks);

    auto* btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &TfrmFileNames::btnOkClick);
    // Cancel goes straight to reject and does not touch OkPressed. The widgets keep what was
    // typed, so Options() would still return it.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(grpCDA);
    layout->addWidget(grpMP3);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Must come after all the widgets exist, since SetOptions writes to each of them.
    SetOptions(NamingOptions());
}

void TfrmFileNames::LoadSettings(const IniFile& ini) { SetOptions(NamingOptions::Load(ini)); }

// Saves what the widgets show now, whether or not Ok was pressed.
void TfrmFileNames::SaveSettings(IniFile& ini) const { Options().Save(ini); }

// The counterpart of Options(): an option added to one needs its line in the other, or it is lost
// on the way through the dialog.
void TfrmFileNames::SetOptions(const NamingOptions& o)
{
    edtPrefix_->setText(o.CDAPrefix);
    // Sets the text without looking it up, so a separator outside the list is shown as it is and
    // no item is added.
    cmbInfoSep_->setEditText(o.FieldSep);
    SelectIndex(nameOrder_, o.FieldOrder);
    SelectIndex(ignore_, o.FieldIgnore);
    chkUseTags_->setChecked(o.UseTagInfo);
    chkTracksNos_->setChecked(o.TrackNos);
    chkDirAlbumName_->setChecked(o.DirAlbum);
    chkFormatText_->setChecked(o.TextFormat);
}

NamingOptions TfrmFileNames::Options() const
{
    NamingOptions o;
    o.CDAPrefix = edtPrefix_->text();
    o.FieldSep = cmbInfoSep_->currentText();
    // Gives -1 when no button is checked, which SelectIndex turns back into an empty group.
    o.FieldOrder = nameOrder_->checkedId();
    o.FieldIgnore = ignore_->checkedId();
    o.UseTagInfo = chkUseTags_->isChecked();
    o.TrackNos = chkTracksNos_->isChecked();
    o.DirAlbum = chkDirAlbumName_->isChecked();
    o.TextFormat = chkFormatText_->isChecked();
    return o;
}

void TfrmFileNames::btnOkClick()
{
    // Set before accept(), so whatever runs when the dialog finishes already sees it.
    OkPressed = true;
    accept();
}
