// Makes a benchmark catalogue file, for looking at the window over it:
//   MakeBenchCatalogue FILE TRACKS [one-folder]
#include "BenchCatalogue.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: MakeBenchCatalogue FILE TRACKS [one-folder]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QFile::remove(path);
    const bool oneFolder = argc > 3 && QByteArray(argv[3]) == "one-folder";
    MakeBenchCatalogue(path, QByteArray(argv[2]).toInt(), oneFolder ? BenchShape::OneFolder : BenchShape::ManyFolders);
    return 0;
}
