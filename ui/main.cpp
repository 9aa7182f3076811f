// The desktop program: the main window, then the About and Help windows,
// hidden until asked for. The program ends when the main window closes.
// Started with a file (tavrik-decoder FILE, as the desktop entry does for a
// file opened with it), it opens that capture once the window is up.
#include <QApplication>
#include <QFile>
#include <QStringList>

#include <string>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "application_setup.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  tavrik::ui::SetUpApplication(application);

  TForm1 Form1;
  TForm2 Form2(&Form1);
  TForm3 Form3(&Form1);
  Form1.SetSecondaryWindows(Form2, Form3);

  Form1.show();
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) {
    const std::string path = QFile::encodeName(arguments.at(1)).toStdString();
    QMetaObject::invokeMethod(&Form1, [&Form1, path] { Form1.OpenPath(path); }, Qt::QueuedConnection);
  }
  return application.exec();
}
