#pragma once

// What the print layer reads of the application. A print or a preview shows what the document
// windows show, or would show at their opening, and changes nothing: while a
// PrintReadingScope lives, the layer reads a copy of the records with the opening fills of the
// documents whose windows are not open (FillUnopenedDocuments); else it reads the records.

#include <memory>

struct ApplicationState;

// The records as the print reads them now; every read of the print layer goes through here.
const ApplicationState &printedState();

// For its lifetime printedState() is the records as the windows would show them. The copy is
// made from the records as they are when the outermost scope begins, and only when a fill
// changes something; an inner scope reads what the outer one does.
class PrintReadingScope final
{
public:
    PrintReadingScope();
    ~PrintReadingScope();
    PrintReadingScope(const PrintReadingScope &) = delete;
    PrintReadingScope &operator=(const PrintReadingScope &) = delete;

private:
    std::unique_ptr<ApplicationState> m_view;  // none in an inner scope or when nothing is filled
    bool m_outer = false;
};
