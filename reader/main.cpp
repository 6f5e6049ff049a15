// tendrareader: the reader program. The database layer and the converter library start it with
// exec to read a file from outside with a library that trusts what the file says (Jet
// databases with libmdb, .xls workbooks with libfreexl); it hands the result back over a pipe
// and dies with the program that started it (readerprocess.h, readerchild.h).
//
//     tendrareader <reader> <parent pid> <time ms> <memory bytes> <file>

#include <jdlxlsread.h>
#include <jetreading.h>
#include <readerchild.h>

int main(int argc, char **argv)
{
    return util::readerMain(argc, argv,
                            {{database::kJetReader, &database::jetReaderOutput},
                             {fintrans::jdl::kXlsReader, &fintrans::jdl::xlsReaderOutput}});
}
