#include "browser/forms/frmFindForm.h"

TFindForm::TFindForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFindForm"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(true);
}
