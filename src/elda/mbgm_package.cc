#include "elda/mbgm_package.h"

#include <utility>

#include "elda/elda_frame.h"
#include "elda/mbgm_settlement.h"
#include "platform/cp1252.h"
#include "platform/formats.h"
#include "platform/trim.h"
#include "store/mbgm_reference.h"

namespace elda {
namespace {

std::string Who(std::int32_t pers_nr, const std::string& fam_name) {
  return "des Dienstnehmers " + std::to_string(pers_nr) + " " + platform::Trim(fam_name);
}

MbgmPackageRecord PackageRecord(const MbgmRequest& request, const std::string& time_key) {
  MbgmPackageRecord record;
  record.refp = request.base + time_key;
  record.bknr = request.employer.sv_account_no;
  record.dgna = request.employer.name;
  record.mpke = request.base + "_mBGM" + time_key;
  record.dtel = request.employer.phone;
  record.mail = request.employer.email;
  record.month = request.month;
  record.year = request.year;
  return record;
}

MbgmTariffRecord TariffRecord(const store::PayrollRecord& p) {
  MbgmTariffRecord t;
  t.record_type = TariffRecordType(EmploymentKindOf(p.von_datum, p.bis_datum));
  t.group = p.m_bsgr;
  t.supplements = p.m_ergb;
  t.first_day = t.record_type == "T1" ? p.vvon : p.von_datum;
  t.last_day = p.bis_datum;
  t.keue = p.keue ? "J" : "";
  return t;
}

MbgmInsuredPersonRecord InsuredPersonRecord(const MbgmRequest& request,
                                            const store::EmployeeRecord& e,
                                            const std::string& reference_end) {
  MbgmInsuredPersonRecord g;
  g.record_type =
      InsuredPersonRecordType(EmploymentKindOf(e.von_datum, e.bis_datum), request.cancellation);
  g.refw = store::ReferenceValue(e.fam_name, std::to_string(e.pers_nr), reference_end);
  if (request.cancellation) g.refu = e.m_refu;
  g.refv = e.m_refv;
  g.vsnr = e.sv_nr;
  g.fana = e.fam_name;
  g.vona = e.vorname;
  g.verg = platform::CharPrefix(e.m_verg, 1);
  g.pers_nr = e.pers_nr;
  return g;
}

// Appends the rendered record, or gives its failure.
platform::Status Add(std::vector<std::string>& records, platform::Result<std::string> record) {
  if (!record) return record.status();
  records.push_back(std::move(record).value());
  return platform::Status::Ok();
}

platform::Status AddEmployee(std::vector<std::string>& records, const EldaFrame& frame,
                             const MbgmInsuredPersonRecord& g) {
  const std::string who = Who(g.pers_nr, g.fana);
  const auto fields = MbgmInsuredPersonFields();
  if (auto s = Add(records, frame.Record(g.record_type, g.number, fields, g, who)); !s) return s;
  for (const MbgmTariffRecord& t : g.tariffs) {
    const auto tariff_fields = MbgmTariffFields(t.record_type);
    if (auto s = Add(records, frame.Record(t.record_type, t.number, tariff_fields, t, who)); !s) {
      return s;
    }
    for (const MbgmBaseRecord& b : t.blocks) {
      const std::string base_who = who + ", Basis " + b.kind;
      if (auto s = Add(records, frame.Record("BS", b.number, MbgmBaseFields(), b, base_who)); !s) {
        return s;
      }
      for (const MbgmPositionRecord& v : b.positions) {
        const std::string position_who = who + ", Position " + v.code;
        auto record = frame.Record("V1", v.number, MbgmPositionFields(), v, position_who);
        if (auto s = Add(records, std::move(record)); !s) return s;
      }
    }
  }
  return platform::Status::Ok();
}

}  // namespace

platform::Result<MbgmPackage> PlanMbgmPackage(const MbgmRequest& request,
                                              std::span<const MbgmEmployee> employees) {
  const platform::DateTime& now = request.now;
  const std::string day_part =
      std::to_string(now.year) + std::to_string(now.month) + std::to_string(now.day);
  const std::string time_part =
      std::to_string(now.hour) + std::to_string(now.minute) + std::to_string(now.second);
  MbgmPackage package;
  package.time_key = day_part + time_part;
  std::int64_t number = 1;  // the lead record
  package.start = PackageRecord(request, package.time_key);
  package.start.record_type = "PS";
  package.start.number = ++number;

  std::int64_t total = 0;
  for (const MbgmEmployee& input : employees) {
    const store::EmployeeRecord& e = input.employee;
    MbgmInsuredPersonRecord g = InsuredPersonRecord(request, e, day_part + "-" + time_part);
    g.number = ++number;
    const std::string who = Who(e.pers_nr, e.fam_name);
    for (const store::PayrollRecord& p : input.payrolls) {
      auto blocks = MbgmSettlementBlocks(p, e.freier_dn, *request.tax_year, who);
      if (!blocks) return blocks.status();
      for (const MbgmBaseRecord& b : *blocks) {
        for (const MbgmPositionRecord& v : b.positions) g.sum += v.amount;
      }
      if (request.cancellation) continue;  // a cancellation reports only the sums
      MbgmTariffRecord t = TariffRecord(p);
      t.number = ++number;
      for (MbgmBaseRecord& b : *blocks) {
        b.number = ++number;
        for (MbgmPositionRecord& v : b.positions) v.number = ++number;
      }
      t.blocks = std::move(blocks).value();
      g.tariffs.push_back(std::move(t));
    }
    total += g.sum;
    package.employees.push_back(std::move(g));
  }

  if (request.cancellation) total = -total;
  package.start.total = total;
  package.start.count = static_cast<std::int64_t>(package.employees.size());
  package.end = package.start;
  package.end.record_type = "PE";
  package.end.number = ++number;
  package.record_count = ++number;
  return package;
}

platform::Result<std::string> RenderMbgmFile(const MbgmRequest& request,
                                             const MbgmPackage& package) {
  const platform::DateTime& now = request.now;
  const EldaSender sender{request.employer, request.version_text, request.session_date,
                          platform::ZeroPad(now.hour, 2) + platform::ZeroPad(now.minute, 2) +
                              platform::ZeroPad(now.second, 2),
                          request.test_data};
  const EldaFrame frame(MbgmFileFormat(*request.tax_year), sender);
  const MbgmPackageRecord& start = package.start;
  const MbgmPackageRecord& end = package.end;
  std::vector<std::string> records;
  if (auto s = Add(records, frame.Lead()); !s) return s;
  if (auto s = Add(records, frame.Record(start.record_type, start.number, MbgmPackageFields(),
                                         start, kEmployerOwner));
      !s) {
    return s;
  }
  for (const MbgmInsuredPersonRecord& g : package.employees) {
    if (auto s = AddEmployee(records, frame, g); !s) return s;
  }
  if (auto s = Add(records, frame.Record(end.record_type, end.number, MbgmPackageFields(), end,
                                         kEmployerOwner));
      !s) {
    return s;
  }
  if (auto s = Add(records, frame.Trailer(package.record_count)); !s) return s;
  return EncodeEldaFile(records);
}

platform::Result<MbgmFile> BuildMbgmFile(const MbgmRequest& request,
                                         std::span<const MbgmEmployee> employees) {
  auto package = PlanMbgmPackage(request, employees);
  if (!package) return package.status();
  auto bytes = RenderMbgmFile(request, *package);
  if (!bytes) return bytes.status();
  return MbgmFile{std::move(package).value(), std::move(bytes).value()};
}

}  // namespace elda
