#pragma once
// The C++ highlighter with C++Builder's language extensions (__fastcall, __property,
// __published, ...) as secondary keywords, so VCL sources colour them like keywords.
#include <Qsci/qscilexercpp.h>

class TCppBuilderLexer : public QsciLexerCPP {
public:
  explicit TCppBuilderLexer(QObject* parent = nullptr) : QsciLexerCPP(parent) {}
  const char* keywords(int set) const override;
};
