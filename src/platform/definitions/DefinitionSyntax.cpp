/*
 * Turns the text of a definition file into a tree of blocks in two passes: the whole text is first
 * cut into tokens, then a recursive-descent reader walks them with one position that only moves
 * forward. The token list always ends in an End token and does not change once the reader holds
 * it, so looking ahead is harmless at the end of the text and references to tokens stay valid
 * during the recursion. The first error in either pass throws, and no partial tree is returned.
 */
#include "platform/definitions/DefinitionSyntax.h"

#include <cstddef>

#include "platform/definitions/DefinitionProblem.h"

namespace platform::definitions {

namespace {

enum class TokenType { Word, Key, Text, Open, Close, End };

// The text is kept without its marks: a key loses its final colon, a quoted text its quotes and
// escapes.
struct Token {
  TokenType type = TokenType::End;
  std::string text;
  int line = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Only the '\n' branch counts lines. The comment and quoted-text branches stop before a line
// break, so none is missed.
std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  int line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (IsBlank(c)) {
      ++i;
    } else if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '{' || c == '}') {
      tokens.push_back({c == '{' ? TokenType::Open : TokenType::Close, std::string(1, c), line});
      ++i;
    } else if (c == '"') {
      Token token{TokenType::Text, "", line};
      ++i;
      for (;;) {
        if (i >= text.size() || text[i] == '\n') throw DefinitionProblem(token.line, "a quoted text is not closed");
        if (text[i] == '"') break;
        // Skips a backslash only before a quote or another backslash, and the next line then takes
        // the character after it. Other backslashes stay as written: "C:\temp" keeps its one,
        // while a text that ends in a backslash must double it, or its closing quote is taken as
        // part of the text.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
        token.text += text[i++];
      }
      ++i;
      tokens.push_back(std::move(token));
    } else {
      Token token{TokenType::Word, "", line};
      while (i < text.size() && !IsBlank(text[i]) && text[i] != '{' && text[i] != '}' && text[i] != '"' &&
             text[i] != '#') {
        token.text += text[i++];
      }
      // Only a final colon makes a key: at: becomes the key at, while ?DEF:TIMER stays a word.
      if (token.text.size() > 1 && token.text.back() == ':') {
        token.type = TokenType::Key;
        token.text.pop_back();
      } else if (token.text == ":") {
        throw DefinitionProblem(line, "a ':' without a key");
      }
      tokens.push_back(std::move(token));
    }
  }
  tokens.push_back({TokenType::End, "", line});
  return tokens;
}

class Reader {
 public:
  explicit Reader(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  std::vector<SyntaxBlock> File() {
    std::vector<SyntaxBlock> blocks;
    while (Peek().type != TokenType::End) {
      const Token& type = Next();
      if (type.type != TokenType::Word) throw DefinitionProblem(type.line, "expected a block such as 'Window NAME {'");
      const Token& name = Next();
      if (name.type != TokenType::Word) throw DefinitionProblem(name.line, "a top-level block needs a name");
      blocks.push_back(Body(type, name.text));
    }
    return blocks;
  }

 private:
  const Token& Peek(std::size_t ahead = 0) const {
    const std::size_t at = position_ + ahead;
    return at < tokens_.size() ? tokens_[at] : tokens_.back();
  }
  // At the end of the tokens it keeps returning the End token, so callers test the type they get
  // instead of the position.
  const Token& Next() {
    const Token& token = Peek();
    if (position_ < tokens_.size()) ++position_;
    return token;
  }

  // Starts after the type, and for a top-level block after the name, and consumes everything
  // through the matching '}'. Nested blocks recurse with an empty name.
  SyntaxBlock Body(const Token& type, std::string name) {
    SyntaxBlock block{type.text, std::move(name), type.line, {}, {}};
    const Token& open = Next();
    if (open.type != TokenType::Open) throw DefinitionProblem(open.line, "expected '{' after " + type.text);
    for (;;) {
      const Token& token = Peek();
      switch (token.type) {
        case TokenType::Close:
          Next();
          return block;
        case TokenType::End:
          throw DefinitionProblem(block.line, "the block " + block.type + " is not closed");
        case TokenType::Key:
          block.properties.push_back(Property());
          break;
        case TokenType::Word:
          // A word directly inside a block must open a nested block; words that are values were
          // already consumed by Property().
          if (Peek(1).type == TokenType::Open) {
            const Token& nested = Next();
            block.blocks.push_back(Body(nested, ""));
            break;
          }
          throw DefinitionProblem(token.line, "'" + token.text + "' is neither a property nor a block");
        default:
          throw DefinitionProblem(token.line, "unexpected '" + token.text + "'");
      }
    }
  }

  SyntaxProperty Property() {
    const Token& key = Next();
    SyntaxProperty property{key.text, {}, key.line};
    for (;;) {
      const Token& token = Peek();
      // A word followed by '{' is the type of the next block, not a value. In "at: 5 6 List {" the
      // values are 5 and 6, and List is left for Body(). A key with nothing after it gets an empty
      // value list.
      const bool blockStarts = token.type == TokenType::Word && Peek(1).type == TokenType::Open;
      if ((token.type != TokenType::Word && token.type != TokenType::Text) || blockStarts) break;
      property.values.push_back({token.text, token.type == TokenType::Text, token.line});
      Next();
    }
    return property;
  }

  std::vector<Token> tokens_;
  std::size_t position_ = 0;
};

}  // namespace

std::vector<SyntaxBlock> ReadDefinitionSyntax(std::string_view text) {
  return Reader(Tokenize(text)).File();
}

}  // namespace platform::definitions
