/*
 * Runs the edit form for one track or for a batch, with the public SingleTrack as the switch
 * between them. Texts enter through SetCommon and either SetTrackName or SetTrackList; FormShow
 * then arranges the controls, disables the genres of an application and clears OkPressed.
 * btnOkClick sets OkPressed once the input is complete, after which the caller reads Change for
 * one track, or Fields with SelectedTracks for a batch. The controls live as long as the form, so
 * texts and ticks carry over to the next showing unless set again.
 */
#include "editing/forms/frmEditTrack.h"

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

// The widget belongs to the parent passed in, which deletes it; the coordinates Arrange gives the
// widget count from that same parent.
template <class T> T* Named(QWidget* parent, const QString& name)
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

TEditTrack::TEditTrack(Ui& ui, QWidget* parent) : PlainDialog(parent), ui_(ui)
{
    setObjectName(QStringLiteral("TEditTrack"));
    setWindowTitle(QStringLiteral("Edit Track..."));

    label2_ = Caption(this, QStringLiteral("Label2"), QStringLiteral("Track Name"));
    edtTrack_ = Named<QLineEdit>(this, QStringLiteral("edtTrack"));

    pnlTracks_ = Named<QWidget>(this, QStringLiteral("pnlTracks"));
    label7_ = Caption(pnlTracks_, QStringLiteral("Label7"), QStringLiteral("Tracks"));
    lstTracks_ = Named<QListWidget>(pnlTracks_, QStringLiteral("lstTracks"));
    // Lets several tracks be chosen, and lets btnAllClick select one item without clearing the
    // rest.
    lstTracks_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btnAll_ = PlainButton(QStringLiteral("btnAll"), QStringLiteral("All"));
    btnNone_ = PlainButton(QStringLiteral("btnNone"), QStringLiteral("None"));
    btnInvert_ = PlainButton(QStringLiteral("btnInvert"), QStringLiteral("Invert"));
    for (QPushButton* b : {btnAll_, btnNone_, btnInvert_}) {
        b->setParent(pnlTracks_);
        connect(b, &QPushButton::clicked, this, [this, b] { btnAllClick(b); });
    }

    pnlCommon_ = Named<QWidget>(this, QStringLiteral("pnlCommon"));
    lblArtist_ = Caption(pnlCommon_, QStringLiteral("Label3"), QStringLiteral("Artist"));
    edtArtist_ = Named<QLineEdit>(pnlCommon_, QStringLiteral("edtArtist"));
    chkModArtist_ = ModifyBox(pnlCommon_, QStringLiteral("chkModArtist"));
    lblAlbum_ = Caption(pnlCommon_, QStringLiteral("Label4"), QStringLiteral("Album"));
    edtAlbum_ = Named<QLineEdit>(pnlCommon_, QStringLiteral("edtAlbum"));
    chkModAlbum_ = ModifyBox(pnlCommon_, QStringLiteral("chkModAlbum"));
    for (int g = 0; g < 3; ++g) {
        const QString n = QString::number(g + 1);
        lblGenre_[g] = Caption(pnlCommon_, QStringLiteral("lblGenre") + n, QStringLiteral("Genre ") + n);
        cmbGenre_[g] = Named<QComboBox>(pnlCommon_, QStringLiteral("cmbGenre") + n);
        cmbGenre_[g]->setEditable(true);
        // A typed genre stays out of the drop-down list, which keeps the names FillGenres gave it.
        cmbGenre_[g]->setInsertPolicy(QComboBox::NoInsert);
        cmbGenre_[g]->setMaxVisibleItems(20);
        chkModGenre_[g] = ModifyBox(pnlCommon_, QStringLiteral("chkModGenre") + n);
    }

    bevel_ = Named<QFrame>(this, QStringLiteral("Bevel1"));
    bevel_->setFrameShape(QFrame::HLine);
    bevel_->setFrameShadow(QFrame::Sunken);
    btnOk_ = PlainButton(QStringLiteral("btnOk"), QStringLiteral("Ok"));
    btnCancel_ = PlainButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(btnOk_, &QPushButton::clicked, this, &TEditTrack::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the track name acts as Ok; nowhere else does it close.
    connect(edtTrack_, &QLineEdit::returnPressed, this, &TEditTrack::btnOkClick);
    Arrange();
}

void TEditTrack::FormShow()
{
    Arrange();
    // SetCommon must have run by now, since the decision rests on the text it put into the first
    // genre box. The boxes are switched both ways, so a row shown after an application can have
    // its genres edited again.
    const bool application = cmbGenre_[0]->currentText() == ApplicationGenre;
    for (QComboBox* box : cmbGenre_)
        box->setEnabled(!application);
    // Cleared on each showing, so that an earlier Ok does not make a cancelled one look confirmed.
    OkPressed = false;
    if (SingleTrack)
        edtTrack_->setFocus();
    else
        lstTracks_->setFocus();
    CentreOnScreen();
}

// The layout of the mode: the track name above the common fields, or the
// track list beside them with the "Modify" boxes.
void TEditTrack::Arrange()
{
    const bool single = SingleTrack;
    setWindowTitle(single ? QStringLiteral("Edit Track...") : QStringLiteral("Edit Tracks..."));
    label2_->setVisible(single);
    edtTrack_->setVisible(single);
    pnlTracks_->setVisible(!single);
    for (QCheckBox* box : {chkModArtist_, chkModAlbum_, chkModGenre_[0], chkModGenre_[1], chkModGenre_[2]})
        box->setVisible(!single);

    // Heights come from the size hints, with 21 as the least for edits and combo boxes, so a
    // larger font pushes whatever lies below further down.
    const int labelH = label2_->sizeHint().height();
    const int editH = std::max(21, edtTrack_->sizeHint().height());
    const int comboH = std::max(21, cmbGenre_[0]->sizeHint().height());
    const int checkH = chkModAlbum_->sizeHint().height();
    const int modifyW = chkModAlbum_->sizeHint().width();
    const int panelW = 3 * GenreWidth + 2 * Margin;
    const int editW = single ? panelW : panelW - modifyW - Margin;

    // The common fields, from the panel's top-left corner.
    int y = 0;
    for (auto [label, edit, modify] :
         {std::tuple{lblArtist_, edtArtist_, chkModArtist_}, std::tuple{lblAlbum_, edtAlbum_, chkModAlbum_}}) {
        label->setGeometry(0, y, editW, labelH);
        edit->setGeometry(0, y + labelH + 2, editW, editH);
        modify->setGeometry(editW + Margin, y + labelH + 2 + (editH - checkH) / 2, modifyW, checkH);
        // The next field starts 6 pixels below this edit: with labels 13 and edits 21 high a step
        // is 42, so the genres begin at 84.
        y += labelH + 2 + editH + 6;
    }
    for (int g = 0; g < 3; ++g) {
        const int x = g * (GenreWidth + Margin);
        lblGenre_[g]->setGeometry(x, y, GenreWidth, labelH);
        cmbGenre_[g]->setGeometry(x, y + labelH + 2, GenreWidth, comboH);
        chkModGenre_[g]->setGeometry(x, y + labelH + 2 + comboH + 4, GenreWidth, checkH);
    }
    const int genresBottom = y + labelH + 2 + comboH;
    // A single track hides the genre Modify boxes, so their row and its gap of 4 are left out and
    // the form closes up.
    const int commonH = single ? genresBottom : genresBottom + 4 + checkH;

    int below = 0;  // the bottom edge the separator keeps 8 pixels from
    if (single) {
        label2_->setGeometry(Margin, Margin, panelW, labelH);
        edtTrack_->setGeometry(Margin, Margin + labelH + 2, panelW, editH);
        const int top = std::max(48, edtTrack_->geometry().bottom() + 1 + 6);
        pnlCommon_->setGeometry(Margin, top, panelW, commonH);
        below = pnlCommon_->geometry().bottom() + 1;
    } else {
        const int buttonH = btnAll_->sizeHint().height();
        // A common panel 141 high still gives a track panel of 160. With labels 13 and buttons 25
        // high, the list gets 160 - 13 - 2 - 25 - 4 = 116 and ends 4 pixels above the buttons.
        const int tracksH = std::max(commonH, 160);
        pnlTracks_->setGeometry(Margin, Margin, TrackListWidth, tracksH);
        label7_->setGeometry(0, 0, TrackListWidth, labelH);
        lstTracks_->setGeometry(0, labelH + 2, TrackListWidth, tracksH - labelH - 2 - buttonH - 4);
        const int bw = (TrackListWidth - 2 * 4) / 3;
        for (int i = 0; QPushButton* b : {btnAll_, btnNone_, btnInvert_})
            b->setGeometry(i++ * (bw + 4), tracksH - buttonH, bw, buttonH);
        pnlCommon_->setGeometry(pnlTracks_->geometry().right() + 1 + Margin, Margin, panelW, commonH);
        below = pnlTracks_->geometry().bottom() + 1;
    }

    // Follows from the mode: 8 + 379 + 8 = 395 for a single track, 8 + 185 + 8 + 379 + 8 = 588 for
    // a batch. The + 1 is there because QRect::right() is the last column inside.
    const int clientW = pnlCommon_->geometry().right() + 1 + Margin;
    const int bevelTop = below + Margin;
    bevel_->setGeometry(Margin, bevelTop, clientW - 2 * Margin, 2);
    const int buttonH = btnOk_->sizeHint().height();
    const int buttonsTop = bevelTop + 2 + 4;
    btnCancel_->setGeometry(clientW - Margin - ButtonWidth, buttonsTop, ButtonWidth, buttonH);
    btnOk_->setGeometry(clientW - 2 * (Margin + ButtonWidth), buttonsTop, ButtonWidth, buttonH);
    setFixedSize(clientW, buttonsTop + buttonH + Margin);
}

bool TEditTrack::GenresEmpty() const { return cmbGenre_[0]->count() == 0; }

// Adds to what the boxes hold, so it is meant for boxes that GenresEmpty reports as empty. It must
// precede SetCommon, because the first name added to an empty box becomes its current text.
void TEditTrack::FillGenres(const QStringList& genreNames)
{
    for (QComboBox* box : cmbGenre_)
        box->addItems(genreNames);
}

void TEditTrack::SetTrackName(const QString& name) { edtTrack_->setText(name); }

void TEditTrack::SetCommon(const QString& artist, const QString& album, const std::array<QString, 3>& genres)
{
    edtArtist_->setText(artist);
    edtAlbum_->setText(album);
    // Changes the text alone, so a genre that is not in the list, such as the application marker,
    // is shown too.
    for (int g = 0; g < 3; ++g)
        cmbGenre_[g]->setEditText(genres[g]);
}

void TEditTrack::SetTrackList(const QStringList& names)
{
    lstTracks_->clear();
    lstTracks_->addItems(names);
    lstTracks_->clearSelection();
}

// TrackChange is filled by position, with the album before the artist; a new member there has to
// be matched here.
TrackChange TEditTrack::Change() const
{
    return {edtTrack_->text(), edtAlbum_->text(), edtArtist_->text(),
            {cmbGenre_[0]->currentText(), cmbGenre_[1]->currentText(), cmbGenre_[2]->currentText()}};
}

BatchFields TEditTrack::Fields() const
{
    BatchFields f;
    // The tick decides, not the text: ticked and empty means set the album to an empty text,
    // unticked means leave it alone.
    if (chkModAlbum_->isChecked())
        f.Album = edtAlbum_->text();
    if (chkModArtist_->isChecked())
        f.Artist = edtArtist_->text();
    for (int g = 0; g < 3; ++g)
        if (chkModGenre_[g]->isChecked())
            f.Genres[g] = cmbGenre_[g]->currentText();
    return f;
}

// Returns list positions, not names, lowest first; they stand for the entries of the last
// SetTrackList call, so the caller must keep that order.
std::vector<int> TEditTrack::SelectedTracks() const
{
    std::vector<int> items;
    for (int i = 0; i < lstTracks_->count(); ++i)
        if (lstTracks_->item(i)->isSelected())
            items.push_back(i);
    return items;
}

void TEditTrack::btnOkClick()
{
    // A single edit passes unchecked. For a batch the fields are looked at before the tracks, so a
    // form lacking both shows the message about fields first and the other one on the next Ok.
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
    // Comes after the checks and before accept, so the flag is already true when the form closes
    // and its signals go out.
    OkPressed = true;
    accept();
}

// The sender is compared by pointer with the buttons: All selects, None deselects, and anything
// else flips each item. With items 1 and 3 of three selected, Invert leaves just item 2 selected.
void TEditTrack::btnAllClick(QObject* sender)
{
    for (int i = 0; i < lstTracks_->count(); ++i) {
        QListWidgetItem* item = lstTracks_->item(i);
        item->setSelected(sender == btnAll_ ? true : sender == btnNone_ ? false : !item->isSelected());
    }
}
