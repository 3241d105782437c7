#pragma once

// Type OIDs of PostgreSQL's built-in types the access layer converts (from
// the server's catalog, pg_type.dat; stable across server versions).
namespace db::pgtype {

constexpr unsigned int Unknown = 0; // let the server infer the type from the statement
constexpr unsigned int Bool = 16;
constexpr unsigned int Bytea = 17;
constexpr unsigned int Char = 18;
constexpr unsigned int Name = 19;
constexpr unsigned int Int8 = 20;
constexpr unsigned int Int2 = 21;
constexpr unsigned int Int4 = 23;
constexpr unsigned int Text = 25;
constexpr unsigned int Float4 = 700;
constexpr unsigned int Float8 = 701;
constexpr unsigned int Bpchar = 1042;
constexpr unsigned int Varchar = 1043;
constexpr unsigned int Date = 1082;
constexpr unsigned int Time = 1083;
constexpr unsigned int Timestamp = 1114;
constexpr unsigned int TimestampTz = 1184;
constexpr unsigned int Numeric = 1700;

} // namespace db::pgtype
