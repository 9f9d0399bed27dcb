#include "output/forms/frmPathForm.h"

TfrmPath::TfrmPath(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmPath"));
    setWindowTitle(QStringLiteral("Album Folder"));
    setModal(true);
}
