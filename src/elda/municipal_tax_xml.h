// The municipal-tax return as the XML file the tax office's portal takes:
// one declaration "KOMMST1" with the year's tax base and tax for one
// municipality. The values are checked against what the portal's schema
// accepts before anything is drawn or written, the bytes are real
// ISO-8859-1 as the file declares, and the file step draws the package
// number and writes the file whole.
#ifndef VODRIX_ELDA_MUNICIPAL_TAX_XML_H_
#define VODRIX_ELDA_MUNICIPAL_TAX_XML_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "store/record_files/store_reply.h"

namespace elda {

struct MunicipalTaxDeclaration {
  int year = 0;
  std::int32_t location = 0;       // 0 = the employer's own address
  std::string transmitter_tax_id;  // EmployerTransmitterTaxId as typed
  std::string tax_office_no;       // EmployerTaxOfficeNo as typed
  std::string tax_no;              // EmployerTaxNo as typed
  std::string municipality_code;   // GD
  std::string postcode;            // PLZ, decimal text
  std::string town;                // GEM
  long double base_sum = 0;        // the year's tax bases, unrounded
  long double tax_sum = 0;         // the year's municipal tax, unrounded
};

// The digits of the tax office number followed by those of the tax
// number, each "0" when it has none (FASTNR).
std::string TaxAccountNumber(const MunicipalTaxDeclaration& d);
// The digits of the transmitter's number when they are exactly nine, else
// the tax-account number (IDENTIFIKATIONSBEGRIFF).
std::string XmlIdentification(const MunicipalTaxDeclaration& d);

// Every value the portal's schema would refuse, one message per field,
// each naming the field and the location; empty when the file can be made.
std::vector<std::string> CheckMunicipalTaxDeclaration(const MunicipalTaxDeclaration& d);

// base + "_KommSt" + year + location + ".XML", without the folder.
std::string MunicipalTaxXmlFileName(const std::string& base, int year, std::int32_t location);

// UTF-8 text as XML character data in ISO-8859-1: "&", "<", ">" and both
// quotes as entities, characters beyond ISO-8859-1 as character references,
// control characters (line breaks and tabs included) as blanks, bytes that
// are no UTF-8 as "?".
std::string XmlLatin1Text(std::string_view utf8);

// The file's bytes, lines ended by CR LF, for a declaration that passed
// the check; `package_counter` follows the "3" of the package number.
// The refund element is left out: no refund is claimed.
std::string RenderMunicipalTaxXml(const MunicipalTaxDeclaration& d, std::int64_t package_counter,
                                  const platform::DateTime& now);

// kDone: written. kRefused: a value the portal would refuse, or a counter
// that cannot be drawn. kFailed: the file could not be written.
struct [[nodiscard]] MunicipalTaxXmlOutcome {
  store::StoreStatus status = store::StoreStatus::kFailed;
  std::string file_name;              // "XML/" + the name, when written
  std::vector<std::string> messages;  // why nothing was written
  // The package counter's marker that stayed after the draw, whatever
  // became of the file (store::MarkerLeftText); empty when it went.
  std::string marker_left;

  bool written() const { return status == store::StoreStatus::kDone; }
};

// The file step: checks the declaration, draws the package number
// (NextXmlPackageNumber) and writes "XML/" + MunicipalTaxXmlFileName
// atomically. A refused value leaves the counter as it was; a counter that
// cannot be drawn writes nothing; a failed write of the file has used its
// number, and an earlier file of that name stays unchanged.
MunicipalTaxXmlOutcome WriteMunicipalTaxXml(platform::FileSystem& fs, const std::string& base,
                                            const MunicipalTaxDeclaration& d,
                                            const platform::DateTime& now);

}  // namespace elda

#endif  // VODRIX_ELDA_MUNICIPAL_TAX_XML_H_
