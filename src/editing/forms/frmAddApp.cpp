#include "editing/forms/frmAddApp.h"

TAddAppForm::TAddAppForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TAddAppForm"));
    setWindowTitle(QStringLiteral("Add Application"));
    setModal(true);
}
