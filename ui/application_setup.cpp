/*
 * Sets the application's name, its organization name and the program icon on the QApplication it
 * is given.
 */
#include "application_setup.h"

#include "artwork.h"

namespace tavrik::ui {

void SetUpApplication(QApplication& application) {
  application.setApplicationName(QString::fromLatin1(kApplicationName));
  application.setOrganizationName(QString::fromLatin1(kOrganizationName));
  application.setWindowIcon(ProgramIcon());
}

}  // namespace tavrik::ui
