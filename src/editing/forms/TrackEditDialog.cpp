/*
 * Shows one set of artist, album and genre fields in two arrangements: below a track name for a
 * single edit, or beside a track list and with Modify boxes for a batch. The caller sets
 * SingleTrack and the field texts first and then runs Prepare, which uses them to place the
 * controls and to decide whether the genres can be edited. After Ok, Change gives the texts of a
 * single edit, while Fields and SelectedTracks give the ticked fields and the list positions of a
 * batch. Arrange computes all positions by hand, without Qt layouts.
 */
#include "editing/forms/TrackEditDialog.h"

#include "platform/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString ApplicationGenre = QStringLiteral("<Application>");

// Sizes the design gives, grown where today's fonts need more.
constexpr int Margin = 8;
constexpr int GenreWidth = 121;
constexpr int TrackListWidth = 185;
constexpr int ButtonWidth = 75;

// The parent owns the new widget and is also the origin of its geometry: a child of commonPanel_
// is placed relative to that panel, not to the dialog.
template <class T>
T* Named(QWidget* parent, const QString& name)
{
    auto* w = new T(parent);
    w->setObjectName(name);
    return w;
}

QLabel* Caption(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = Named<QLabel>(parent, name);
    label->setText(text);
    return label;
}

QCheckBox* ModifyBox(QWidget* parent, const QString& name)
{
    auto* box = Named<QCheckBox>(parent, name);
    box->setText(QStringLiteral("Modify"));
    return box;
}

}  // namespace

TrackEditDialog::TrackEditDialog(Ui& ui, QWidget* parent) : PlainDialog(parent), ui_(ui)
{
    setObjectName(QStringLiteral("trackEditDialog"));
    setWindowTitle(QStringLiteral("Edit Track..."));

    label2_ = Caption(this, QStringLiteral("trackNameLabel"), QStringLiteral("Track Name"));
    trackEdit_ = Named<QLineEdit>(this, QStringLiteral("trackEdit"));

    tracksPanel_ = Named<QWidget>(this, QStringLiteral("tracksPanel"));
    label7_ = Caption(tracksPanel_, QStringLiteral("tracksLabel"), QStringLiteral("Tracks"));
    tracksList_ = Named<QListWidget>(tracksPanel_, QStringLiteral("tracksList"));
    tracksList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    allButton_ = PlainButton(QStringLiteral("allButton"), QStringLiteral("All"));
    noneButton_ = PlainButton(QStringLiteral("noneButton"), QStringLiteral("None"));
    invertButton_ = PlainButton(QStringLiteral("invertButton"), QStringLiteral("Invert"));
    for (QPushButton* b : {allButton_, noneButton_, invertButton_}) {
        // Moves the button into the track panel, so it hides with the panel and the coordinates
        // from Arrange count from the panel's corner.
        b->setParent(tracksPanel_);
        // b is captured by value, since the loop variable is gone when the click arrives; the
        // pointer tells the handler which button it was.
        connect(b, &QPushButton::clicked, this, [this, b] { ApplyToAllFields(b); });
    }

    commonPanel_ = Named<QWidget>(this, QStringLiteral("commonPanel"));
    artistLabel_ = Caption(commonPanel_, QStringLiteral("artistLabel"), QStringLiteral("Artist"));
    artistEdit_ = Named<QLineEdit>(commonPanel_, QStringLiteral("artistEdit"));
    modArtistCheck_ = ModifyBox(commonPanel_, QStringLiteral("modArtistCheck"));
    albumLabel_ = Caption(commonPanel_, QStringLiteral("albumLabel"), QStringLiteral("Album"));
    albumEdit_ = Named<QLineEdit>(commonPanel_, QStringLiteral("albumEdit"));
    modAlbumCheck_ = ModifyBox(commonPanel_, QStringLiteral("modAlbumCheck"));
    for (int g = 0; g < 3; ++g) {
        const QString n = QString::number(g + 1);
        genreLabel_[g] =
            Caption(commonPanel_, QStringLiteral("genre") + n + QStringLiteral("Label"), QStringLiteral("Genre ") + n);
        genreCombo_[g] = Named<QComboBox>(commonPanel_, QStringLiteral("genre") + n + QStringLiteral("Combo"));
        genreCombo_[g]->setEditable(true);
        genreCombo_[g]->setInsertPolicy(QComboBox::NoInsert);
        genreCombo_[g]->setMaxVisibleItems(20);
        modGenreCheck_[g] = ModifyBox(commonPanel_, QStringLiteral("modGenre") + n + QStringLiteral("Check"));
    }

    bevel_ = Named<QFrame>(this, QStringLiteral("lowerRule"));
    bevel_->setFrameShape(QFrame::HLine);
    bevel_->setFrameShadow(QFrame::Sunken);
    okButton_ = PlainButton(QStringLiteral("okButton"), QStringLiteral("Ok"));
    cancelButton_ = PlainButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    connect(okButton_, &QPushButton::clicked, this, &TrackEditDialog::Confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the track name acts as Ok; nowhere else does it close.
    connect(trackEdit_, &QLineEdit::returnPressed, this, &TrackEditDialog::Confirm);
    // Comes last because it reads size hints and places the controls, so they must all exist.
    Arrange();
}

void TrackEditDialog::Prepare()
{
    Arrange();
    // Reads the text SetCommon put in, so SetCommon has to run before Prepare. UpdateTrack leaves
    // an application's genres alone, hence the disabled boxes; for another row they are enabled
    // again, undoing an earlier showing.
    const bool application = genreCombo_[0]->currentText() == ApplicationGenre;
    for (QComboBox* box : genreCombo_)
        box->setEnabled(!application);
    setResult(QDialog::Rejected);
    if (SingleTrack)
        trackEdit_->setFocus();
    else
        tracksList_->setFocus();
    CentreOnScreen();
}

// The layout of the mode: the track name above the common fields, or the
// track list beside them with the "Modify" boxes.
void TrackEditDialog::Arrange()
{
    const bool single = SingleTrack;
    setWindowTitle(single ? QStringLiteral("Edit Track...") : QStringLiteral("Edit Tracks..."));
    label2_->setVisible(single);
    trackEdit_->setVisible(single);
    tracksPanel_->setVisible(!single);
    for (QCheckBox* box : {modArtistCheck_, modAlbumCheck_, modGenreCheck_[0], modGenreCheck_[1], modGenreCheck_[2]})
        box->setVisible(!single);

    const int labelH = label2_->sizeHint().height();
    const int editH = std::max(21, trackEdit_->sizeHint().height());
    const int comboH = std::max(21, genreCombo_[0]->sizeHint().height());
    const int checkH = modAlbumCheck_->sizeHint().height();
    const int modifyW = modAlbumCheck_->sizeHint().width();
    // Three genre boxes with two gaps: 3 * 121 + 2 * 8 = 379. In a batch the Modify box takes its
    // width and a gap from the edits: if it is 60 wide, the edits get 311 and the box spans 319 to
    // 379.
    const int panelW = 3 * GenreWidth + 2 * Margin;
    const int editW = single ? panelW : panelW - modifyW - Margin;

    // The common fields, from the panel's top-left corner.
    int y = 0;
    for (auto [label, edit, modify] : {std::tuple{artistLabel_, artistEdit_, modArtistCheck_},
                                       std::tuple{albumLabel_, albumEdit_, modAlbumCheck_}}) {
        label->setGeometry(0, y, editW, labelH);
        edit->setGeometry(0, y + labelH + 2, editW, editH);
        modify->setGeometry(editW + Margin, y + labelH + 2 + (editH - checkH) / 2, modifyW, checkH);
        y += labelH + 2 + editH + 6;
    }
    for (int g = 0; g < 3; ++g) {
        const int x = g * (GenreWidth + Margin);
        genreLabel_[g]->setGeometry(x, y, GenreWidth, labelH);
        genreCombo_[g]->setGeometry(x, y + labelH + 2, GenreWidth, comboH);
        modGenreCheck_[g]->setGeometry(x, y + labelH + 2 + comboH + 4, GenreWidth, checkH);
    }
    const int genresBottom = y + labelH + 2 + comboH;
    // The row of genre Modify boxes adds height in a batch alone. With labels 13, edits and combo
    // boxes 21 and check boxes 17 high, y is 84 here, so a single track needs 84 + 15 + 21 = 120
    // and a batch 141.
    const int commonH = single ? genresBottom : genresBottom + 4 + checkH;

    int below = 0;  // the bottom edge the separator keeps 8 pixels from
    if (single) {
        label2_->setGeometry(Margin, Margin, panelW, labelH);
        trackEdit_->setGeometry(Margin, Margin + labelH + 2, panelW, editH);
        // QRect::bottom() is the last pixel row inside, so + 1 gives the edge. A label 13 and an
        // edit 21 high end at 44, and 6 more make 50; with a label 10 high it would be 47, and 48
        // applies.
        const int top = std::max(48, trackEdit_->geometry().bottom() + 1 + 6);
        commonPanel_->setGeometry(Margin, top, panelW, commonH);
        below = commonPanel_->geometry().bottom() + 1;
    } else {
        const int buttonH = allButton_->sizeHint().height();
        const int tracksH = std::max(commonH, 160);
        tracksPanel_->setGeometry(Margin, Margin, TrackListWidth, tracksH);
        label7_->setGeometry(0, 0, TrackListWidth, labelH);
        tracksList_->setGeometry(0, labelH + 2, TrackListWidth, tracksH - labelH - 2 - buttonH - 4);
        // (185 - 8) / 3 = 59, so the buttons start at 0, 63 and 126 and the last one ends at 185,
        // flush with the list.
        const int bw = (TrackListWidth - 2 * 4) / 3;
        for (int i = 0; QPushButton * b : {allButton_, noneButton_, invertButton_})
            b->setGeometry(i++ * (bw + 4), tracksH - buttonH, bw, buttonH);
        commonPanel_->setGeometry(tracksPanel_->geometry().right() + 1 + Margin, Margin, panelW, commonH);
        below = tracksPanel_->geometry().bottom() + 1;
    }

    const int clientW = commonPanel_->geometry().right() + 1 + Margin;
    const int bevelTop = below + Margin;
    bevel_->setGeometry(Margin, bevelTop, clientW - 2 * Margin, 2);
    const int buttonH = okButton_->sizeHint().height();
    const int buttonsTop = bevelTop + 2 + 4;
    cancelButton_->setGeometry(clientW - Margin - ButtonWidth, buttonsTop, ButtonWidth, buttonH);
    // Leaves one margin between the buttons: in a dialog 395 wide, Ok spans 229 to 304 and Cancel
    // starts at 312.
    okButton_->setGeometry(clientW - 2 * (Margin + ButtonWidth), buttonsTop, ButtonWidth, buttonH);
    setFixedSize(clientW, buttonsTop + buttonH + Margin);
}

bool TrackEditDialog::GenresEmpty() const { return genreCombo_[0]->count() == 0; }

// Appends without clearing, so a second call would list the genres twice; GenresEmpty tells
// whether the filling is still due. Filling an empty box also makes its first name the current
// text, so SetCommon has to come afterwards.
void TrackEditDialog::FillGenres(const QStringList& genreNames)
{
    for (QComboBox* box : genreCombo_)
        box->addItems(genreNames);
}

void TrackEditDialog::SetTrackName(const QString& name) { trackEdit_->setText(name); }

void TrackEditDialog::SetCommon(const QString& artist, const QString& album, const std::array<QString, 3>& genres)
{
    artistEdit_->setText(artist);
    albumEdit_->setText(album);
    for (int g = 0; g < 3; ++g)
        genreCombo_[g]->setEditText(genres[g]);
}

void TrackEditDialog::SetTrackList(const QStringList& names)
{
    tracksList_->clear();
    tracksList_->addItems(names);
    tracksList_->clearSelection();
}

// The values follow the member order of TrackChange, album before artist, though the dialog shows
// the artist first; as all are strings, a swap would still compile.
TrackChange TrackEditDialog::Change() const
{
    return {trackEdit_->text(),
            albumEdit_->text(),
            artistEdit_->text(),
            {genreCombo_[0]->currentText(), genreCombo_[1]->currentText(), genreCombo_[2]->currentText()}};
}

// A ticked box with an empty text still counts as a field to set, namely to the empty text; an
// unticked one leaves its optional without a value.
BatchFields TrackEditDialog::Fields() const
{
    BatchFields f;
    if (modAlbumCheck_->isChecked())
        f.Album = albumEdit_->text();
    if (modArtistCheck_->isChecked())
        f.Artist = artistEdit_->text();
    for (int g = 0; g < 3; ++g)
        if (modGenreCheck_[g]->isChecked())
            f.Genres[g] = genreCombo_[g]->currentText();
    return f;
}

// Ascending positions in the order given to SetTrackList, so the caller can map them back to its
// tracks even when names repeat.
std::vector<int> TrackEditDialog::SelectedTracks() const
{
    std::vector<int> items;
    for (int i = 0; i < tracksList_->count(); ++i)
        if (tracksList_->item(i)->isSelected())
            items.push_back(i);
    return items;
}

// A single edit is accepted without checks here. A batch needs a ticked field and then a selected
// track; after a warning the dialog stays open with the input kept.
void TrackEditDialog::Confirm()
{
    if (!SingleTrack) {
        if (!Fields().Any()) {
            ui_.Message(Ui::Kind::Warning,
                        QStringLiteral("No fields specified for modification. Please select one or more fields to "
                                       "modify"),
                        Ui::Ok);
            return;
        }
        if (SelectedTracks().empty()) {
            ui_.Message(Ui::Kind::Warning,
                        QStringLiteral("No tracks selected for modificiation. Please select one or more tracks to "
                                       "modify"),
                        Ui::Ok);
            return;
        }
    }
    accept();
}

// Works on the selection of the track list: all on, all off, or each item flipped for the third
// button. Going item by item relies on ExtendedSelection, where selecting one item leaves the
// others as they are.
void TrackEditDialog::ApplyToAllFields(QObject* sender)
{
    for (int i = 0; i < tracksList_->count(); ++i) {
        QListWidgetItem* item = tracksList_->item(i);
        item->setSelected(sender == allButton_ ? true : sender == noneButton_ ? false : !item->isSelected());
    }
}
