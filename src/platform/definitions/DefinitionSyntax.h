// The syntax of window and report definition files, without their meaning: nested blocks of
// properties.
//
//   # a comment runs to the end of the line
//   Window P1$WINDOW {             a top-level block: a type and a name
//     caption: "Caption"           a property: a key ending in ':' and its values
//     at: default default 259 104  values are words, numbers or "quoted texts"
//     List {                       a nested block: a type only
//       use: ?LIST1  number: 10    several properties may share a line
//     }
//   }
//
// A property's values run up to the next key, the next block or the closing brace. Inside
// quotes, \" is a quote and \\ a backslash. Words run up to blanks or braces, so use-names such
// as ?DEF:TIMER need no quotes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::definitions {

struct SyntaxValue {
  std::string text;
  bool quoted = false;
  int line = 0;
};

struct SyntaxProperty {
  std::string key;
  std::vector<SyntaxValue> values;
  int line = 0;
};

struct SyntaxBlock {
  std::string type;
  std::string name;  // top-level blocks only
  int line = 0;
  std::vector<SyntaxProperty> properties;
  std::vector<SyntaxBlock> blocks;  // in the order written
};

// Reads a whole file into its top-level blocks. Throws DefinitionProblem at the first error.
std::vector<SyntaxBlock> ReadDefinitionSyntax(std::string_view text);

}  // namespace platform::definitions
