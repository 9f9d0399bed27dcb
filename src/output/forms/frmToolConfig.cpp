#include "output/forms/frmToolConfig.h"

TToolConfig::TToolConfig(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TToolConfig"));
    setWindowTitle(QStringLiteral("Configure Tools"));
    setModal(true);
}
