/*
 * Builds the naming dialog and copies NamingOptions into and out of its controls. The controls are
 * the only store this class has: LoadSettings fills them through SetOptions, Options reads them
 * back, and SaveSettings writes out what Options returns. The two radio groups stand for numbers,
 * their button ids, which come from the positions in the caption tables and go straight into
 * FieldOrder and FieldIgnore. Ok and Cancel only set the dialog's result; the caller reads Options
 * after an accepted one.
 */
#include "scan/forms/NamingDialog.h"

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

// The position is the value: "Artist, Album, Track" is FieldOrder 2. Reordering the captions would
// change what an already saved number selects, and the count given to RadioGroup must match the
// table.
const char* const OrderCaptions[] = {"Track, Artist, Album", "Album, Track, Artist", "Artist, Album, Track",
                                     "Track, Album, Artist", "Album, Artist, Track", "Artist, Track, Album"};
// Positions are FieldIgnore values, so "None" is 3, a checked button of its own and not the same
// as -1, where no button is checked.
const char* const IgnoreCaptions[] = {"Album", "Artist", "Track", "None"};
// The spaces count: "-" and " - " are different separators, and the text reaches FieldSep
// untrimmed.
const char* const Separators[] = {"-", " - ", "- ", "=", " = ", "= ", "+", " + ", "+ ",
                                  "_", " _ ", "_ ", "/", " / ", "/ ", "*", " * ", "* "};

// A two-column group of radio buttons whose ids are their indices.
QButtonGroup* RadioGroup(QGroupBox* box, const QString& prefix, const char* const* captions, int count)
{
    auto* group = new QButtonGroup(box);
    auto* grid = new QGridLayout(box);
    // Rounds up so that an odd count still fits in two columns. Six captions give 3 rows, filled
    // downwards: button 4 lands in row 4 % 3 = 1, column 4 / 3 = 1.
    const int rows = (count + 1) / 2;
    for (int i = 0; i < count; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(captions[i]), box);
        // The prefix keeps the names of the two groups apart, as in "order0Radio" and
        // "ignore0Radio".
        radio->setObjectName(prefix + QString::number(i) + QStringLiteral("Radio"));
        // The id is given explicitly because Qt would otherwise hand out negative ids, and
        // checkedId must return the caption's index.
        group->addButton(radio, i);
        grid->addWidget(radio, i % rows, i / rows);
    }
    return group;
}

// -1 checks nothing: an exclusive group cannot be emptied while exclusive.
void SelectIndex(QButtonGroup* group, int index)
{
    // An index that no button has, not just -1, also leaves the group empty. Options then reads it
    // back as -1, whatever number was passed in.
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

// Child widgets are created first and laid out afterwards; the parents given here own them, so
// there is no destructor work to do.
NamingDialog::NamingDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("namingDialog"));
    setWindowTitle(QStringLiteral("Auto-Track Naming Setup..."));
    // The design size fits an 8-point system font; with larger fonts the
    // dialog takes the size its contents need, at least that, and keeps it.
    setMinimumSize(313, 385);

    auto* cdaGroup = new QGroupBox(QStringLiteral("CD Audio Files"), this);
    cdaGroup->setObjectName(QStringLiteral("cdaGroup"));
    prefixEdit_ = new QLineEdit(cdaGroup);
    prefixEdit_->setObjectName(QStringLiteral("prefixEdit"));
    auto* cdaRow = new QHBoxLayout(cdaGroup);
    cdaRow->addWidget(new QLabel(QStringLiteral("Filename Prefix:"), cdaGroup));
    cdaRow->addWidget(prefixEdit_);

    auto* mp3Group = new QGroupBox(QStringLiteral("MP3 Files"), this);
    mp3Group->setObjectName(QStringLiteral("mp3Group"));
    auto* nameOrderGroup = new QGroupBox(QStringLiteral("Information Order (From Filename)"), mp3Group);
    nameOrderGroup->setObjectName(QStringLiteral("nameOrderGroup"));
    nameOrder_ = RadioGroup(nameOrderGroup, QStringLiteral("order"), OrderCaptions, 6);
    infoSepCombo_ = new QComboBox(mp3Group);
    infoSepCombo_->setObjectName(QStringLiteral("infoSepCombo"));
    // Editable, so the list is a set of suggestions and a separator outside it can be typed or
    // loaded.
    infoSepCombo_->setEditable(true);
    for (const char* s : Separators)
        infoSepCombo_->addItem(QString::fromLatin1(s));
    auto* ignoreGroup = new QGroupBox(QStringLiteral("If field missing, ignore..."), mp3Group);
    ignoreGroup->setObjectName(QStringLiteral("ignoreGroup"));
    ignore_ = RadioGroup(ignoreGroup, QStringLiteral("ignore"), IgnoreCaptions, 4);
    useTagsCheck_ = CheckBox(QStringLiteral("useTagsCheck"), QStringLiteral("Use MP3 'Tags'"), mp3Group);
    tracksNosCheck_ = CheckBox(QStringLiteral("tracksNosCheck"), QStringLiteral("Scan For Track Numbers"), mp3Group);
    dirAlbumNameCheck_ =
        CheckBox(QStringLiteral("dirAlbumNameCheck"), QStringLiteral("Use Path As Album Name"), mp3Group);
    formatTextCheck_ = CheckBox(QStringLiteral("formatTextCheck"), QStringLiteral("Auto-Format Text"), mp3Group);

    auto* mp3 = new QVBoxLayout(mp3Group);
    mp3->addWidget(nameOrderGroup);
    auto* sepRow = new QHBoxLayout;
    sepRow->addWidget(new QLabel(QStringLiteral("Field Seperator:"), mp3Group));
    sepRow->addWidget(infoSepCombo_);
    mp3->addLayout(sepRow);
    mp3->addWidget(ignoreGroup);
    auto* checks = new QGridLayout;
    checks->addWidget(useTagsCheck_, 0, 0);
    checks->addWidget(tracksNosCheck_, 0, 1);
    checks->addWidget(dirAlbumNameCheck_, 1, 0);
    checks->addWidget(formatTextCheck_, 1, 1);
    mp3->addLayout(checks);

    auto* otherGroup = new QGroupBox(QStringLiteral("Other Formats"), this);
    otherGroup->setObjectName(QStringLiteral("otherFormatsGroup"));
    richTagsCheck_ =
        CheckBox(QStringLiteral("richTagsCheck"), QStringLiteral("Read ID3v2, Vorbis, MP4 and WMA tags"), otherGroup);
    allAudioCheck_ = CheckBox(QStringLiteral("allAudioCheck"),
                              QStringLiteral("Also catalogue FLAC, Ogg, Opus, M4A and WMA files"), otherGroup);
    auto* other = new QVBoxLayout(otherGroup);
    other->addWidget(richTagsCheck_);
    other->addWidget(allAudioCheck_);

    auto* okButton = new QPushButton(QStringLiteral("Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(okButton, &QPushButton::clicked, this, &NamingDialog::Confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(cdaGroup);
    layout->addWidget(mp3Group);
    layout->addWidget(otherGroup);
    layout->addLayout(buttons);
    // The dialog follows the size hint of its layout and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Gives the controls the default settings, so Options returns usable values even before
    // LoadSettings has run. It has to come last, when the controls it writes to exist.
    SetOptions(NamingOptions());
}

void NamingDialog::LoadSettings(const IniFile& ini) { SetOptions(NamingOptions::Load(ini)); }

void NamingDialog::SaveSettings(IniFile& ini) const { Options().Save(ini); }

// The mirror of Options: a new setting needs a line in both, or it would be shown but not saved,
// or saved but not shown.
void NamingDialog::SetOptions(const NamingOptions& o)
{
    prefixEdit_->setText(o.CDAPrefix);
    // Sets the text itself and not a list index, so a separator that is not among the suggestions
    // is still shown.
    infoSepCombo_->setEditText(o.FieldSep);
    SelectIndex(nameOrder_, o.FieldOrder);
    SelectIndex(ignore_, o.FieldIgnore);
    useTagsCheck_->setChecked(o.UseTagInfo);
    tracksNosCheck_->setChecked(o.TrackNos);
    dirAlbumNameCheck_->setChecked(o.DirAlbum);
    formatTextCheck_->setChecked(o.TextFormat);
    richTagsCheck_->setChecked(o.ReadRichTags);
    allAudioCheck_->setChecked(o.CollectAllAudio);
}

NamingOptions NamingDialog::Options() const
{
    NamingOptions o;
    o.CDAPrefix = prefixEdit_->text();
    // For an editable combo box this is the text in the edit field, whether picked or typed.
    o.FieldSep = infoSepCombo_->currentText();
    // -1 when no button of the group is checked; the same goes for the ignore group below.
    o.FieldOrder = nameOrder_->checkedId();
    o.FieldIgnore = ignore_->checkedId();
    o.UseTagInfo = useTagsCheck_->isChecked();
    o.TrackNos = tracksNosCheck_->isChecked();
    o.DirAlbum = dirAlbumNameCheck_->isChecked();
    o.TextFormat = formatTextCheck_->isChecked();
    o.ReadRichTags = richTagsCheck_->isChecked();
    o.CollectAllAudio = allAudioCheck_->isChecked();
    return o;
}

// Nothing is copied here, because the settings stay in the controls until Options is called.
void NamingDialog::Confirm() { accept(); }
