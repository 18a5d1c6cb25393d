// Reading and writing the layout XML (layouts/README.md describes the format).
//
// The writer is canonical: elements in a fixed order, attributes in a fixed order, an attribute
// left out when it holds its default. So a layout read and written again gives the same bytes,
// and reading what was written gives the same model.
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <climits>
#include <cmath>
#include <set>

#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "report/internal.h"
#include "report/report.h"

namespace qz::report {

namespace {

constexpr const char* kFormat = "quzprtwn-layout";
// Lengths in twips: any paper, margin, band or object of a real layout is far below (2^31 twips
// are some 23 km), and sums of such lengths can never overflow.
constexpr long kMaxLength = 2147483647;
// Font sizes in points (0 hides a text; a size below it has no meaning).
constexpr double kMaxFontSize = 1000;

struct KindName {
  SectionKind kind;
  const char* xml;
  const char* shortName;
};
constexpr KindName kSectionKinds[] = {
    {SectionKind::ReportHeader, "report-header", "RH"}, {SectionKind::PageHeader, "page-header", "PH"},
    {SectionKind::GroupHeader, "group-header", "GH"},   {SectionKind::Details, "details", "D"},
    {SectionKind::GroupFooter, "group-footer", "GF"},   {SectionKind::ReportFooter, "report-footer", "RF"},
    {SectionKind::PageFooter, "page-footer", "PF"}};

struct ObjectName {
  ObjectKind kind;
  const char* xml;
};
constexpr ObjectName kObjectKinds[] = {{ObjectKind::Field, "field"},   {ObjectKind::Text, "text"},
                                       {ObjectKind::Line, "line"},     {ObjectKind::Box, "box"},
                                       {ObjectKind::Subreport, "subreport"},
                                       {ObjectKind::Picture, "picture"}, {ObjectKind::Barcode, "barcode"}};

struct AlignName {
  Align align;
  const char* xml;
};
constexpr AlignName kAligns[] = {{Align::Left, "left"}, {Align::Center, "center"},
                                 {Align::Right, "right"}, {Align::Justify, "justify"}};

struct OpName {
  RunningTotal::Op op;
  const char* xml;
};
constexpr OpName kOps[] = {{RunningTotal::Op::Sum, "sum"}, {RunningTotal::Op::Count, "count"},
                           {RunningTotal::Op::Min, "min"}, {RunningTotal::Op::Max, "max"},
                           {RunningTotal::Op::Average, "average"}};

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Gives the name a band takes when the layout names none: the kind's short name, plus the group
// number for group bands (a group header of group 2 is "GH2", details are "D"), and "S" for a kind
// missing from the table. The reader takes it as the default of name= and the writer leaves name=
// out when it matches, so a default name reads back the same.
std::string DefaultSectionName(SectionKind kind, int group) {
  for (const auto& k : kSectionKinds)
    if (k.kind == kind) {
      std::string n = k.shortName;
      if (kind == SectionKind::GroupHeader || kind == SectionKind::GroupFooter) n += std::to_string(group);
      return n;
    }
  return "S";
}

// A one-pass pull parser over a copy of the layout's bytes: read() walks the document once, fills
// the Report as it goes and throws at the first problem it finds.
class LayoutReader {
 public:
  // The members start in the order they are declared, so data_ is filled before r_ exists; the
  // reader is only given its bytes in the body.
  LayoutReader(std::string_view xml, std::string origin)
      : data_(QByteArray(xml.data(), static_cast<qsizetype>(xml.size()))), origin_(std::move(origin)) {
    r_.addData(data_);
  }

  void read(Report& report) {
    // The root must be <report format="quzprtwn-layout" version="1">. Its body is read next, and
    // the checks that need the whole layout come after it.
    if (!rootElement()) fail("is not a report layout (no root element)");
    if (r_.name() != u"report" || r_.attributes().value("format") != QLatin1String(kFormat))
      fail("is not a report layout of this system (root element \"report\" with format=\"" +
           std::string(kFormat) + "\" expected)");
    QString version = r_.attributes().value("version").toString();
    // A missing version attribute reads as "" and is refused like any version other than "1".
    if (version != "1") fail("has layout version \"" + version.toStdString() + "\"; version 1 is read");
    checkAttributes({"format", "version", "title"});
    report.title_ = attr("title");
    // `main` lets <page> and <subreport> appear only at this level, so a subreport can hold no
    // page of its own and no subreport.
    readBody(report, /*main=*/true);
    // Each subreport's joins were checked in readBody; this checks those of the main report.
    checkRows(report);
    // Runs last because a <subreport> element may follow the sections whose objects name it.
    checkPlacements(report);
    // Nothing but whitespace and comments may follow the root element.
    while (!r_.atEnd()) {
      r_.readNext();
      if (r_.isStartElement()) fail("has content after the layout");
    }
    // An error the stream hit after the root element ended, such as broken markup in a trailing
    // comment, still refuses the layout.
    if (r_.hasError()) fail(xmlError());
  }

 private:
  [[noreturn]] void fail(const std::string& what) {
    // Every message starts with where the layout came from: with origin "a.xml", "Layout file
    // \"a.xml\" has ..."; with none, "Layout has ...".
    std::string where = origin_.empty() ? "Layout" : "Layout file \"" + origin_ + "\"";
    throw Error(ErrorKind::ReportEngine, where + " " + what);
  }
  std::string xmlError() {
    return "is not a well-formed layout (line " + std::to_string(r_.lineNumber()) + ": " +
           r_.errorString().toStdString() + ")";
  }
  // Next child start element of the current element; false at its end.
  bool nextChild() {
    // Comments, processing instructions and whitespace between elements are passed over. Any other
    // text between child elements is refused, as is a document that ends inside the element.
    for (;;) {
      r_.readNext();
      if (r_.hasError()) fail(xmlError());
      if (r_.isStartElement()) return true;
      if (r_.isEndElement()) return false;
      if (r_.isEndDocument()) fail("ends before the layout is complete");
      if (r_.isCharacters() && !r_.isWhitespace())
        fail("has unexpected text in <" + r_.name().toString().toStdString() + "> at line " +
             std::to_string(r_.lineNumber()));
    }
  }
  // Reads up to the root element. The reader never fetches an external entity (one declared
  // SYSTEM or PUBLIC) and leaves each of its references out of the text: a trace line names it,
  // so that a text printed without it is never left unsaid.
  bool rootElement() {
    while (!r_.atEnd()) {
      r_.readNext();
      if (r_.isStartElement()) return true;
      if (!r_.isDTD()) continue;
      for (const QXmlStreamEntityDeclaration& e : r_.entityDeclarations()) {
        // A system id is named in preference to a public one. An entity that has neither is
        // internal and is skipped without a trace line.
        const QString id = e.systemId().isEmpty() ? e.publicId().toString() : e.systemId().toString();
        if (id.isEmpty()) continue;
        std::string where = origin_.empty() ? "Layout" : "Layout file \"" + origin_ + "\"";
        Trace(where + ": the external entity \"" + e.name().toString().toStdString() + "\" (" +
              TraceItem(id.toStdString(), 200) +
              ") is not read; a text that refers to it prints without it.");
      }
    }
    // Reached on input that holds no start element at all, including empty input.
    return false;
  }
  std::string elementName() const { return r_.name().toString().toStdString(); }
  // Every attribute of the current element must be one of `allowed`, so a misspelt attribute fails
  // rather than being silently dropped.
  void checkAttributes(std::initializer_list<const char*> allowed) {
    for (const auto& a : r_.attributes()) {
      bool ok = false;
      for (const char* n : allowed) ok = ok || a.name() == QLatin1String(n);
      if (!ok)
        fail("has an unknown attribute \"" + a.name().toString().toStdString() + "\" on <" +
             elementName() + "> at line " + std::to_string(r_.lineNumber()));
    }
  }
  // An absent attribute gives `def`; one that is present but empty gives "".
  std::string attr(const char* name, const std::string& def = "") {
    if (!r_.attributes().hasAttribute(name)) return def;
    return r_.attributes().value(name).toString().toStdString();
  }
  // A present value must parse whole as a long, or the layout fails; an absent one gives `def`.
  long num(const char* name, long def) {
    if (!r_.attributes().hasAttribute(name)) return def;
    bool ok = false;
    long v = r_.attributes().value(name).toLong(&ok);
    if (!ok)
      fail("has a bad number in " + std::string(name) + "=\"" +
           r_.attributes().value(name).toString().toStdString() + "\" at line " +
           std::to_string(r_.lineNumber()));
    return v;
  }
  // A length in twips, refused beyond kMaxLength either way.
  long length(const char* name, long def) {
    long v = num(name, def);
    // The bound is symmetric: -2147483647 is accepted and anything further out either way is
    // refused.
    if (v > kMaxLength || v < -kMaxLength)
      fail("has a length beyond " + std::to_string(kMaxLength) + " twips in " + std::string(name) +
           " at line " + std::to_string(r_.lineNumber()));
    return v;
  }
  // A length that cannot be negative (a band's height): refused below 0.
  long extent(const char* name, long def) {
    long v = length(name, def);
    if (v < 0)
      fail("has a negative " + std::string(name) + " " + std::to_string(v) + " at line " +
           std::to_string(r_.lineNumber()));
    return v;
  }
  // A whole number that fits an int.
  int whole(const char* name, int def) {
    // Only range-checked here. A value read through num() and cast directly, as with the rows and
    // join tables, gets no such check.
    long v = num(name, def);
    if (v > INT_MAX || v < INT_MIN)
      fail("has a number out of range in " + std::string(name) + " at line " + std::to_string(r_.lineNumber()));
    return static_cast<int>(v);
  }
  // A non-numeric value fails. The callers must bound the result themselves, as the font size
  // does.
  double real(const char* name, double def) {
    if (!r_.attributes().hasAttribute(name)) return def;
    bool ok = false;
    double v = r_.attributes().value(name).toDouble(&ok);
    if (!ok) fail("has a bad number in " + std::string(name) + " at line " + std::to_string(r_.lineNumber()));
    return v;
  }
  // Only "1" and "0" are accepted ("true" fails). fail() does not return, so nothing falls off the
  // end.
  bool flag(const char* name, bool def) {
    if (!r_.attributes().hasAttribute(name)) return def;
    auto v = r_.attributes().value(name);
    if (v == u"1") return true;
    if (v == u"0") return false;
    fail("has a bad flag in " + std::string(name) + " (0 or 1) at line " + std::to_string(r_.lineNumber()));
  }
  // The default is given as an XML name and looked up like a present value. The first table entry
  // whose name matches is returned by value; the caller takes its kind, align or op.
  template <class T, size_t N>
  auto pick(const char* name, const T (&table)[N], decltype(table[0].xml) def) {
    std::string v = attr(name, def);
    for (const auto& e : table)
      if (v == e.xml) return e;
    fail("has an unknown " + std::string(name) + " \"" + v + "\" at line " + std::to_string(r_.lineNumber()));
  }
  // The text content of a leaf element, kept exactly.
  std::string leafText() {
    // Concatenates every character event up to the element's end, so text split by a comment or a
    // CDATA section comes back as one string. A child element is refused.
    std::string out;
    for (;;) {
      r_.readNext();
      if (r_.hasError()) fail(xmlError());
      if (r_.isCharacters()) out += r_.text().toString().toStdString();
      else if (r_.isEndElement()) return out;
      else if (r_.isStartElement()) fail("has an element inside <text> content at line " + std::to_string(r_.lineNumber()));
      else if (r_.isEndDocument()) fail("ends before the layout is complete");
    }
  }

  // Child elements of the root, or of a <subreport>, may come in any order. Each is appended to
  // the report in the order it appears.
  void readBody(Report& report, bool main) {
    while (nextChild()) {
      std::string n = elementName();
      if (n == "page" && main) readPage(report);
      else if (n == "table") readTable(report);
      else if (n == "rows") readRows(report);
      else if (n == "sort") {
        checkAttributes({"field", "descending"});
        report.sort_.push_back(SortKey{attr("field"), flag("descending", false)});
        r_.skipCurrentElement();
      } else if (n == "group") {
        checkAttributes({"field"});
        report.groups_.push_back(GroupDef{attr("field")});
        r_.skipCurrentElement();
      } else if (n == "formula") {
        checkAttributes({"name"});
        // The formula text is stored as written; it is not compiled here.
        auto f = std::make_unique<FormulaField>();
        f->name_ = attr("name");
        if (f->name_.empty()) fail("has a formula without a name at line " + std::to_string(r_.lineNumber()));
        f->text_ = leafText();
        f->owner_ = &report;
        report.formulas_.push_back(std::move(f));
      } else if (n == "total") {
        checkAttributes({"name", "field", "op", "reset"});
        RunningTotal t;
        t.name = attr("name");
        t.field = attr("field");
        // Absent op= means sum and absent reset= means 0; the writer leaves both out at those
        // values.
        t.op = pick("op", kOps, "sum").op;
        t.resetGroup = whole("reset", 0);
        report.totals_.push_back(t);
        r_.skipCurrentElement();
      } else if (n == "section") readSection(report);
      else if (n == "subreport" && main) {
        checkAttributes({"name"});
        std::string name = attr("name");
        if (name.empty()) fail("has a subreport without a name");
        // A subreport shares its parent's path and takes its name as its title. Its page
        // dimensions come from the main report, by way of parent_.
        auto sub = std::make_unique<Report>();
        sub->parent_ = &report;
        sub->path_ = report.path_;
        sub->title_ = name;
        readBody(*sub, false);
        checkRows(*sub);
        // Subreports are kept in the order read. A duplicate name is not refused here.
        report.subreports_.emplace_back(name, std::move(sub));
      } else {
        fail("has an unknown element <" + n + "> at line " + std::to_string(r_.lineNumber()));
      }
    }
  }

  // Joins are checked once the tables are known: each names a table of the layout, other than
  // the rows table, once. (A join without a condition stays: it repeats the rows for each row of
  // its table, as copy titles need; the rows of a report are bounded where they are built.)
  void checkRows(const Report& report) {
    const RowSource& src = report.rowSource_;
    // A rows table of 0 (or below) drives from table 1. So with table=0 a join to table 1 is
    // refused as a join to itself.
    const int drive = src.table > 0 ? src.table : 1;
    std::set<int> seen;
    for (const JoinDef& j : src.joins) {
      const std::string t = std::to_string(j.table);
      // Join table numbers are 1-based positions among this report's <table> elements, as
      // readTable assigns them.
      if (j.table < 1 || j.table > report.tableCount())
        fail("joins table " + t + ", which it does not have");
      if (j.table == drive) fail("joins its rows table " + t + " to itself");
      if (!seen.insert(j.table).second) fail("joins table " + t + " twice");
    }
  }

  void readPage(Report& report) {
    checkAttributes({"paper", "orientation", "length", "width", "top", "bottom", "left", "right"});
    // Defaults are paper 9 and orientation 1. Orientation 2 swaps paper width and length in
    // BodyLength and BodyWidth.
    report.paperSize_ = whole("paper", 9);
    report.orientation_ = whole("orientation", 1);
    report.userLength_ = length("length", 0);
    report.userWidth_ = length("width", 0);
    // Margins lie on the paper: none is negative, and the page keeps a body between them.
    constexpr const char* kMargins[] = {"top", "bottom", "left", "right"};
    for (int i = 0; i < 4; ++i) {
      // The four margins are stored in this order (top, bottom, left, right), each defaulting to
      // 1440 twips, one inch. The writer uses the same order.
      report.margins_[i] = length(kMargins[i], 1440);
      if (report.margins_[i] < 0)
        fail("has a negative margin " + std::string(kMargins[i]) + "=\"" + std::to_string(report.margins_[i]) +
             "\" at line " + std::to_string(r_.lineNumber()));
    }
    // Checked only once all four margins and the paper are known, because a body can only be
    // judged from both pairs.
    if (const std::string problem = MarginProblem(report); !problem.empty())
      fail("has " + problem + " at line " + std::to_string(r_.lineNumber()));
    // Child elements of <page> are skipped unread and unchecked.
    r_.skipCurrentElement();
  }

  void readTable(Report& report) {
    checkAttributes({"name"});
    auto t = std::make_unique<Table>();
    t->name_ = attr("name");
    if (t->name_.empty()) fail("has a table without a name at line " + std::to_string(r_.lineNumber()));
    // The 1-based index that joins and the rows source use to name this table; it follows document
    // order.
    t->index_ = report.tableCount() + 1;
    t->owner_ = &report;
    while (nextChild()) {
      if (elementName() != "field") fail("has <" + elementName() + "> inside <table>");
      checkAttributes({"name"});
      // Field names are kept in order; neither empty nor duplicate names are refused.
      t->fields_.push_back(attr("name"));
      r_.skipCurrentElement();
    }
    report.tables_.push_back(std::move(t));
  }

  void readRows(Report& report) {
    checkAttributes({"table"});
    report.rowSource_.table = static_cast<int>(num("table", 0));
    while (nextChild()) {
      if (elementName() != "join") fail("has <" + elementName() + "> inside <rows>");
      checkAttributes({"table", "on", "first"});
      report.rowSource_.joins.push_back(
          JoinDef{static_cast<int>(num("table", 0)), attr("on"), flag("first", false)});
      r_.skipCurrentElement();
    }
  }

  void readSection(Report& report) {
    checkAttributes({"kind", "name", "group", "height", "suppress", "suppress-if", "suppress-blank",
                     "with-bands", "keep-together", "keep-with-next", "keep-with-previous",
                     "new-page-before", "new-page-after", "reset-page-number"});
    Section s;
    s.kind = pick("kind", kSectionKinds, "details").kind;
    s.group = whole("group", 0);
    // Group bands need a group number of 1 or more. Other kinds take any group number, which
    // defaults to 0.
    if ((s.kind == SectionKind::GroupHeader || s.kind == SectionKind::GroupFooter) && s.group < 1)
      fail("has a group band without group=\"N\" at line " + std::to_string(r_.lineNumber()));
    s.name = attr("name", DefaultSectionName(s.kind, s.group));
    s.height = extent("height", 0);
    s.suppress = flag("suppress", false);
    s.suppressIf = attr("suppress-if");
    s.suppressBlank = flag("suppress-blank", false);
    s.withBands = attr("with-bands");
    // with-bands is refused on any band other than a page header.
    if (!s.withBands.empty() && s.kind != SectionKind::PageHeader)
      fail("has with-bands on a band that is no page header at line " + std::to_string(r_.lineNumber()));
    // keep-together defaults to on, the only band flag that does; the writer leaves it out when it
    // is on.
    s.keepTogether = flag("keep-together", true);
    s.keepWithNext = flag("keep-with-next", false);
    s.keepWithPrevious = flag("keep-with-previous", false);
    // Page headers and footers print on every page: nothing else decides their page.
    const bool everyPage = s.kind == SectionKind::PageHeader || s.kind == SectionKind::PageFooter;
    if (everyPage && (s.keepWithNext || s.keepWithPrevious))
      fail("has keep-with-next or keep-with-previous on a page header or footer at line " +
           std::to_string(r_.lineNumber()));
    s.newPageBefore = flag("new-page-before", false);
    s.newPageAfter = flag("new-page-after", false);
    s.resetPageNumber = flag("reset-page-number", false);
    while (nextChild()) {
      const long line = r_.lineNumber();
      ReportObject o = readObject(everyPage);
      // An object drawn below its band's height grows the band (the band holds all it prints);
      // one further below than a page's body holds is drawn nowhere near its band.
      const long below = std::max(o.top, o.top + o.height) - s.height;
      if (const long body = BodyLength(report); below > body)
        fail("has object " + Label(o) + " reaching " + std::to_string(below) + " twips below its band " + s.name +
             ", more than the " + std::to_string(body) + " twips of the page's body, at line " + std::to_string(line));
      // Nothing is drawn off the paper: an object starts at or right of its band's left edge (the
      // left margin), at or below its top, and ends inside the page's body across.
      const long left = std::min(o.left, o.left + o.width), right = std::max(o.left, o.left + o.width);
      if (left < 0)
        fail("has object " + Label(o) + " reaching " + std::to_string(-left) + " twips left of its band " + s.name +
             ", into the left margin or off the paper, at line " + std::to_string(line));
      if (const long above = -std::min(o.top, o.top + o.height); above > 0)
        fail("has object " + Label(o) + " reaching " + std::to_string(above) + " twips above its band " + s.name +
             ", over the band before it or off the paper, at line " + std::to_string(line));
      if (const long body = BodyWidth(report); right > body)
        fail("has object " + Label(o) + " reaching " + std::to_string(right) + " twips across its band " + s.name +
             ", past the " + std::to_string(body) + " twips of the page's body, at line " + std::to_string(line));
      // Indexes rather than pointers are kept, because sections_ and objects grow after this
      // point. The report pointer stays valid: the main report belongs to the caller, and each
      // subreport is held by a unique_ptr.
      if (o.kind == ObjectKind::Subreport) placements_.push_back({&report, report.sections_.size(), s.objects.size(), line});
      s.objects.push_back(std::move(o));
    }
    report.sections_.push_back(std::move(s));
  }

  // An object's name, or its element where it has none.
  static std::string Label(const ReportObject& o) {
    if (!o.name.empty()) return o.name;
    for (const auto& k : kObjectKinds)
      if (k.kind == o.kind) return std::string("<") + k.xml + ">";
    return "<object>";
  }

  // The length of the page's body between its top and bottom margins (of the main report's page,
  // for a subreport), as the layout read so far sets the page.
  static long BodyLength(const Report& report) {
    // A subreport's bands print on its parent's page, so the main report's paper and margins bound
    // them.
    const Report& main = report.parent_ ? *report.parent_ : report;
    const long length = main.orientation() == 2 ? main.paperWidth() : main.paperLength();
    return length - main.topMargin() - main.bottomMargin();
  }

  // The width of the page's body between its left and right margins (of the main report's page,
  // for a subreport), as the layout read so far sets the page.
  static long BodyWidth(const Report& report) {
    const Report& main = report.parent_ ? *report.parent_ : report;
    const long width = main.orientation() == 2 ? main.paperLength() : main.paperWidth();
    return width - main.leftMargin() - main.rightMargin();
  }

  // A subreport's objects stand from the left of its object: placed there, they end inside the
  // page's body too. Checked once the layout's subreports are known.
  void checkPlacements(const Report& report) {
    // Subreport names match ignoring case, and the last match wins. The check covers subreports of
    // the main report's bands only.
    for (const Placement& p : placements_) {
      const Section& s = p.report->sections_[p.section];
      const ReportObject& o = s.objects[p.object];
      const Report* sub = nullptr;
      for (const auto& [name, r] : report.subreports_)
        if (EqualsNoCase(name, o.subreport)) sub = r.get();
      if (!sub) continue;  // prints nothing (traced when it is laid out)
      long reach = 0;
      for (const Section& ss : sub->sections_)
        for (const ReportObject& so : ss.objects) reach = std::max({reach, so.left, so.left + so.width});
      const long right = std::min(o.left, o.left + o.width) + reach;
      if (const long body = BodyWidth(report); right > body)
        fail("has object " + Label(o) + " reaching " + std::to_string(right) + " twips across its band " + s.name +
             " with its subreport's objects, past the " + std::to_string(body) +
             " twips of the page's body, at line " + std::to_string(p.line));
    }
  }

  // `everyPage`: the object's band is a page header or footer.
  ReportObject readObject(bool everyPage) {
    std::string n = elementName();
    ReportObject o;
    bool known = false;
    for (const auto& k : kObjectKinds)
      if (n == k.xml) {
        o.kind = k.kind;
        known = true;
      }
    // Only the element names in kObjectKinds are objects; any other child of a <section> fails.
    if (!known) fail("has an unknown report object <" + n + "> at line " + std::to_string(r_.lineNumber()));
    checkAttributes({"name", "left", "top", "width", "height", "format", "font", "size", "bold", "italic",
                     "underline", "align", "wrap", "grow", "suppress-zero", "suppress", "suppress-if",
                     "block", "block-heading", "block-total", "keep", "line-width", "subreport"});
    // A default-constructed object supplies the defaults for font, size and line width. The writer
    // compares against one too, so these defaults read back as they were written.
    ReportObject d;
    o.name = attr("name");
    o.left = length("left", 0);
    o.top = length("top", 0);
    o.width = length("width", 0);
    o.height = length("height", 0);
    o.format = attr("format");
    o.font.family = attr("font", d.font.family);
    o.font.size = real("size", d.font.size);
    if (o.font.size < 0)
      fail("has a negative font size " + attr("size") + " at line " + std::to_string(r_.lineNumber()));
    // Written as a negated comparison so that a size parsed as NaN is refused as well; a NaN
    // passes the check before it.
    if (!(o.font.size <= kMaxFontSize))
      fail("has a font size beyond " + std::to_string(static_cast<int>(kMaxFontSize)) +
           " points at line " + std::to_string(r_.lineNumber()));
    o.font.bold = flag("bold", false);
    o.font.italic = flag("italic", false);
    o.font.underline = flag("underline", false);
    o.align = pick("align", kAligns, "left").align;
    o.wrap = flag("wrap", false);
    o.canGrow = flag("grow", false);
    o.suppressIfZero = flag("suppress-zero", false);
    o.suppress = flag("suppress", false);
    o.suppressIf = attr("suppress-if");
    o.block = attr("block");
    o.blockHeading = flag("block-heading", false);
    o.blockTotal = flag("block-total", false);
    o.keep = attr("keep");
    // Page headers and footers print on every page, so no object of theirs may take keep=.
    if (everyPage && !o.keep.empty())
      fail("has keep=\"" + o.keep + "\" on an object of a page header or footer at line " +
           std::to_string(r_.lineNumber()));
    // A subreport's rows break where its own bands say (keep-with-next, keep-with-previous).
    if (o.kind == ObjectKind::Subreport && !o.keep.empty())
      fail("has keep=\"" + o.keep + "\" on a <subreport> at line " + std::to_string(r_.lineNumber()));
    // Rows of a block are lines of text: a picture, a line or a subreport has none.
    if (!o.block.empty() && o.kind != ObjectKind::Text && o.kind != ObjectKind::Field)
      fail("has block=\"" + o.block + "\" on a <" + n + ">, which prints no text, at line " +
           std::to_string(r_.lineNumber()));
    // heading and total are only meaningful on an object of a block, and no object may be both.
    if (o.blockHeading && o.block.empty())
      fail("has block-heading without the block it heads at line " + std::to_string(r_.lineNumber()));
    if (o.blockTotal && o.block.empty())
      fail("has block-total without the block it totals at line " + std::to_string(r_.lineNumber()));
    if (o.blockHeading && o.blockTotal)
      fail("has both block-heading and block-total at line " + std::to_string(r_.lineNumber()));
    o.lineWidth = length("line-width", d.lineWidth);
    o.subreport = attr("subreport");
    // A subreport's content is a list of <link> elements. Every other kind has its text content
    // read as its source, even a line or a box.
    if (o.kind == ObjectKind::Subreport) {
      if (o.subreport.empty()) fail("has a subreport object without subreport=\"name\"");
      while (nextChild()) {
        if (elementName() != "link") fail("has <" + elementName() + "> inside <subreport>");
        checkAttributes({"field", "value"});
        o.links.push_back(SubreportLink{attr("field"), attr("value")});
        r_.skipCurrentElement();
      }
    } else {
      o.source = leafText();
    }
    return o;
  }

  // The subreport objects read, where they stand in the layout.
  struct Placement {
    const Report* report;
    size_t section, object;
    long line;
  };
  std::vector<Placement> placements_;
  QByteArray data_;
  QXmlStreamReader r_;
  std::string origin_;
};

class LayoutWriter {
 public:
  // w_ writes into `out`, which must outlive the writer; WriteLayout keeps it on the stack for the
  // whole write. Indented output keeps a written layout readable and its bytes fixed.
  explicit LayoutWriter(QByteArray& out) : w_(&out) {
    w_.setAutoFormatting(true);
    w_.setAutoFormattingIndent(2);
  }

  void write(const Report& report) {
    w_.writeStartDocument();
    w_.writeStartElement("report");
    w_.writeAttribute("format", kFormat);
    w_.writeAttribute("version", "1");
    // The title is left out when empty, and the reader's default for it is "".
    text("title", report.title_, "");
    // paper, orientation and margins are always written. length and width are written together
    // whenever either is nonzero, so a layout with user sizes keeps both.
    w_.writeEmptyElement("page");
    w_.writeAttribute("paper", QString::number(report.paperSize_));
    w_.writeAttribute("orientation", QString::number(report.orientation_));
    if (report.userLength_ || report.userWidth_) {
      w_.writeAttribute("length", QString::number(report.userLength_));
      w_.writeAttribute("width", QString::number(report.userWidth_));
    }
    const char* m[] = {"top", "bottom", "left", "right"};
    for (int i = 0; i < 4; ++i) w_.writeAttribute(m[i], QString::number(report.margins_[i]));
    writeBody(report);
    // Subreports always follow the main body. The reader accepts them anywhere, and this position
    // is one of the fixed orders that make the output canonical.
    for (const auto& [name, sub] : report.subreports_) {
      w_.writeStartElement("subreport");
      w_.writeAttribute("name", Q(name));
      writeBody(*sub);
      w_.writeEndElement();
    }
    w_.writeEndElement();
    w_.writeEndDocument();
  }

 private:
  // These helpers write an attribute only when it differs from its default. Each default must be
  // the one the reader applies to an absent attribute, or the value would change on a round trip.
  void text(const char* name, const std::string& v, const std::string& def) {
    if (v != def) w_.writeAttribute(name, Q(v));
  }
  void number(const char* name, long v, long def) {
    if (v != def) w_.writeAttribute(name, QString::number(v));
  }
  void flag(const char* name, bool v, bool def) {
    if (v != def) w_.writeAttribute(name, v ? "1" : "0");
  }
  // Element text. A carriage return is written as a character reference: a reader turns a bare
  // one into a line feed, and the text must read back as it was.
  void characters(const std::string& v) {
    size_t at = 0;
    // Example: "a\r\nb" is written as "a", then &#13;, then "\nb". leafText reads the character
    // reference back as a carriage return.
    for (size_t cr = v.find('\r'); cr != std::string::npos; cr = v.find('\r', at)) {
      if (cr > at) w_.writeCharacters(Q(v.substr(at, cr - at)));
      w_.writeEntityReference("#13");
      at = cr + 1;
    }
    if (at < v.size()) w_.writeCharacters(Q(v.substr(at)));
  }

  // Tables, rows, sorts, groups, formulas, totals and then sections: the fixed element order of
  // the canonical form.
  void writeBody(const Report& r) {
    for (const auto& t : r.tables_) {
      w_.writeStartElement("table");
      w_.writeAttribute("name", Q(t->name()));
      for (const auto& f : t->fields()) {
        w_.writeEmptyElement("field");
        w_.writeAttribute("name", Q(f));
      }
      w_.writeEndElement();
    }
    // <rows> is left out when it holds only reader defaults: table 0 and no joins.
    if (r.rowSource_.table != 0 || !r.rowSource_.joins.empty()) {
      w_.writeStartElement("rows");
      number("table", r.rowSource_.table, 0);
      for (const auto& j : r.rowSource_.joins) {
        w_.writeEmptyElement("join");
        w_.writeAttribute("table", QString::number(j.table));
        text("on", j.on, "");
        flag("first", j.first, false);
      }
      w_.writeEndElement();
    }
    for (const auto& s : r.sort_) {
      w_.writeEmptyElement("sort");
      w_.writeAttribute("field", Q(s.field));
      flag("descending", s.descending, false);
    }
    for (const auto& g : r.groups_) {
      w_.writeEmptyElement("group");
      w_.writeAttribute("field", Q(g.field));
    }
    for (const auto& f : r.formulas_) {
      w_.writeStartElement("formula");
      w_.writeAttribute("name", Q(f->name()));
      characters(f->text());
      w_.writeEndElement();
    }
    for (const auto& t : r.totals_) {
      w_.writeEmptyElement("total");
      w_.writeAttribute("name", Q(t.name));
      w_.writeAttribute("field", Q(t.field));
      // op= is written only for an op other than sum, the reader's default.
      for (const auto& o : kOps)
        if (o.op == t.op && t.op != RunningTotal::Op::Sum) w_.writeAttribute("op", o.xml);
      number("reset", t.resetGroup, 0);
    }
    for (const auto& s : r.sections_) writeSection(s);
  }

  void writeSection(const Section& s) {
    w_.writeStartElement("section");
    for (const auto& k : kSectionKinds)
      if (k.kind == s.kind) w_.writeAttribute("kind", k.xml);
    number("group", s.group, 0);
    // The name is left out when it equals its default, e.g. "GH1" for the header of group 1.
    text("name", s.name, DefaultSectionName(s.kind, s.group));
    // height= is always written even though it defaults to 0 when read; left, top, width and
    // height of objects are likewise always written.
    w_.writeAttribute("height", QString::number(s.height));
    flag("suppress", s.suppress, false);
    text("suppress-if", s.suppressIf, "");
    flag("suppress-blank", s.suppressBlank, false);
    text("with-bands", s.withBands, "");
    flag("keep-together", s.keepTogether, true);
    flag("keep-with-next", s.keepWithNext, false);
    flag("keep-with-previous", s.keepWithPrevious, false);
    flag("new-page-before", s.newPageBefore, false);
    flag("new-page-after", s.newPageAfter, false);
    flag("reset-page-number", s.resetPageNumber, false);
    for (const auto& o : s.objects) writeObject(o);
    w_.writeEndElement();
  }

  void writeObject(const ReportObject& o) {
    // A kind missing from kObjectKinds is written as <text>.
    const char* tag = "text";
    for (const auto& k : kObjectKinds)
      if (k.kind == o.kind) tag = k.xml;
    bool leaf = o.kind != ObjectKind::Subreport;
    // An object with no source, or a subreport with no links, is written as an empty element. The
    // reader reads that back as an empty source or no links.
    bool empty = leaf ? o.source.empty() : o.links.empty();
    if (empty) w_.writeEmptyElement(tag);
    else w_.writeStartElement(tag);
    ReportObject d;
    text("name", o.name, "");
    w_.writeAttribute("left", QString::number(o.left));
    w_.writeAttribute("top", QString::number(o.top));
    w_.writeAttribute("width", QString::number(o.width));
    w_.writeAttribute("height", QString::number(o.height));
    text("format", o.format, "");
    text("font", o.font.family, d.font.family);
    // The size is compared exactly with the default and written in QString::number's default
    // format.
    if (o.font.size != d.font.size) w_.writeAttribute("size", QString::number(o.font.size));
    flag("bold", o.font.bold, false);
    flag("italic", o.font.italic, false);
    flag("underline", o.font.underline, false);
    // align= is written only when the alignment is not left, the reader's default.
    for (const auto& a : kAligns)
      if (a.align == o.align && o.align != Align::Left) w_.writeAttribute("align", a.xml);
    flag("wrap", o.wrap, false);
    flag("grow", o.canGrow, false);
    flag("suppress-zero", o.suppressIfZero, false);
    flag("suppress", o.suppress, false);
    text("suppress-if", o.suppressIf, "");
    text("block", o.block, "");
    flag("block-heading", o.blockHeading, false);
    flag("block-total", o.blockTotal, false);
    text("keep", o.keep, "");
    number("line-width", o.lineWidth, d.lineWidth);
    text("subreport", o.subreport, "");
    if (empty) return;
    if (leaf) {
      characters(o.source);
    } else {
      for (const auto& l : o.links) {
        w_.writeEmptyElement("link");
        w_.writeAttribute("field", Q(l.field));
        w_.writeAttribute("value", Q(l.value));
      }
    }
    w_.writeEndElement();
  }

  QXmlStreamWriter w_;
};

// The report is filled in place. When reading fails, the exception leaves in it whatever had
// already been stored.
void ReadLayout(std::string_view xml, const std::string& origin, Report& report) {
  LayoutReader(xml, origin).read(report);
}

// The writer fills a QByteArray, which is handed back as a std::string of the same bytes.
std::string WriteLayout(const Report& report) {
  QByteArray out;
  LayoutWriter(out).write(report);
  return out.toStdString();
}

}  // namespace qz::report
