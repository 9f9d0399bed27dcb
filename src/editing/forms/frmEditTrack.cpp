#include "editing/forms/frmEditTrack.h"

TEditTrack::TEditTrack(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TEditTrack"));
    setWindowTitle(QStringLiteral("Edit Track"));
    setModal(true);
}
