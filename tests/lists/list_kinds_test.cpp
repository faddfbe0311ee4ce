// The kinds of file Import meets besides CSV and vCard: an LDIF address book as Thunderbird
// exports it, and text that is no address list at all; and the rows of a long list past those
// a reader keeps, read again only where the kept ones leave the table room.
#include "lists_fixture.h"

namespace {

// Thunderbird's export of an address book: a person with a home address, one whose values are
// base64 (one of them continued on the next line) with only a work address, one with both,
// and a mailing list.
const std::string kThunderbirdLdif =
    "dn: cn=Anna Berg,mail=anna.berg@example.no\r\n"
    "objectclass: top\r\n"
    "objectclass: person\r\n"
    "objectclass: organizationalPerson\r\n"
    "objectclass: inetOrgPerson\r\n"
    "objectclass: mozillaAbPersonAlpha\r\n"
    "givenName: Anna\r\n"
    "sn: Berg\r\n"
    "cn: Anna Berg\r\n"
    "mail: anna.berg@example.no\r\n"
    "modifytimestamp: 1700000000\r\n"
    "mozillaHomeStreet: Storgata 12\r\n"
    "mozillaHomeLocalityName: Oslo\r\n"
    "mozillaHomePostalCode: 0155\r\n"
    "mozillaHomeCountryName: Norway\r\n"
    "\r\n"
    "dn:: Y249SsO2cmcgTcO8bGxlcixtYWlsPWpvZXJnQGV4YW1wbGUuZGU=\r\n"
    "objectclass: top\r\n"
    "objectclass: person\r\n"
    "cn:: SsO2cmcgTcO8bGxlcg==\r\n"
    "o: Acme GmbH\r\n"
    "street:: SGF1cHRzdHJhw59lIDEsIE\r\n"
    " hpbnRlcmhhdXM=\r\n"
    "l: Berlin\r\n"
    "postalCode: 10115\r\n"
    "c:: RGV1dHNjaGxhbmQ=\r\n"
    "\r\n"
    "# The home address goes before the work one.\r\n"
    "dn: cn=Bo Li\r\n"
    "objectclass: person\r\n"
    "givenName: Bo\r\n"
    "sn: Li\r\n"
    "street: Office Park 3\r\n"
    "l: Work Town\r\n"
    "mozillaHomeStreet: Elm Road 2\r\n"
    "mozillaHomeStreet2: Flat 4\r\n"
    "mozillaHomeLocalityName: Bergen\r\n"
    "mozillaHomeState: Vestland\r\n"
    "mozillaHomePostalCode: 5003\r\n"
    "\r\n"
    "dn: cn=Friends\r\n"
    "objectclass: top\r\n"
    "objectclass: groupOfNames\r\n"
    "cn: Friends\r\n"
    "member: cn=Anna Berg,mail=anna.berg@example.no\r\n";

TEST(LdifImport, a_thunderbird_address_book_gives_a_label_for_each_person) {
    Imported imported = Import(kThunderbirdLdif);
    ASSERT_EQ(imported.result, LIST_READ);
    EXPECT_EQ(imported.labels, (std::vector<Lines>{{"Anna Berg", "Storgata 12", "0155 Oslo", "Norway"},
                                                   {"J\xF6rg M\xFCller", "Hauptstra\xDF" "e 1, Hinterhaus", "10115 Berlin", "Deutschland"},
                                                   {"Bo Li", "Elm Road 2, Flat 4", "5003 Bergen Vestland", ""}}));
    EXPECT_EQ(Figures(imported.report), (std::vector<int>{3, 0, 0, 0, 0, 0}));
}

TEST(LdifImport, a_version_line_comments_and_a_name_of_given_and_surname_alone) {
    Imported imported = Import("# exported\nversion: 1\n\ndn: uid=7\ngivenName: Ida\nsn: Nowak\n"
                               "mozillaHomeStreet: ul. Dluga 8\n\ndn: uid=8\nmail: x@example.org\n");
    ASSERT_EQ(imported.result, LIST_READ);
    EXPECT_EQ(imported.labels, (std::vector<Lines>{{"Ida Nowak", "ul. Dluga 8", "", ""}}));
    EXPECT_EQ(imported.report.rowsEmpty, 1) << "an entry without a name is counted, not made a label";
}

TEST(NotAList, text_that_is_no_address_list_is_refused) {
    // Prose, wrapped as a letter or a README is.
    const std::string prose =
        "Dear Anna,\n"
        "thank you for the lovely card and the photographs of the garden, which arrived on\n"
        "Tuesday. We are all well here, although the winter has been long and the roads were\n"
        "closed for a week in January, so the children stayed at home and built a snowman.\n"
        "Next summer we hope to visit you in Oslo; perhaps in July, when the days are long\n"
        "and the fjords are warm enough for swimming, or so Bo tells me, who has never tried.\n"
        "With love from all of us, and a happy new year.\n";
    for (const std::string& text : {prose, std::string("<html><body><p>Anna</p></body></html>\n"),
                                    std::string("{\"name\": \"Anna\", \"town\": \"Oslo\"}\n"),
                                    std::string("[Desktop Entry]\nName=Quorvane\nExec=quorvane\n"),
                                    std::string("BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nSUMMARY:Party\n")})
        EXPECT_EQ(Import(text).result, LIST_NOT_LIST) << text.substr(0, 40);
    // A list of one column is a list.
    EXPECT_EQ(Import("Anna Berg\nBo Li\nIda Nowak\n").result, LIST_READ);
}

std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

struct LongList {
    const char* name;
    std::string nameless, named;  // a row of each, in the list's own kind
    std::string header;
};

// Rows without a first line among those kept leave room that the rows past them fill; the
// rest are counted as left out, whatever the kind of list.
TEST(LongLists, rows_past_those_kept_fill_the_room_that_rows_without_a_name_leave) {
    for (const LongList& list :
         {LongList{"csv", ",Main St 1\n", "Anna,Main St 1\n", ""},
          LongList{"vcard", "BEGIN:VCARD\r\nADR:;;Main St 1;;;;\r\nEND:VCARD\r\n", "BEGIN:VCARD\r\nFN:Anna\r\nEND:VCARD\r\n", ""},
          // Cards that never end end where the next begins.
          LongList{"vcard_without_ends", "BEGIN:VCARD\r\nNOTE:x\r\n", "BEGIN:VCARD\r\nFN:Anna\r\n", ""},
          LongList{"ldif", "dn: uid=1\nmail: a@b\n\n", "dn: cn=Anna\ncn: Anna\n\n", "version: 1\n\n"}}) {
        Imported imported = Import(list.header + Repeat(list.nameless, 300) + Repeat(list.named, 500));
        ASSERT_EQ(imported.result, LIST_READ) << list.name;
        EXPECT_EQ(imported.labels.size(), 430u) << list.name;
        EXPECT_EQ(Figures(imported.report), (std::vector<int>{430, 0, 0, 0, 70, 300})) << list.name;
        Imported room = Import(list.header + Repeat(list.nameless, 300) + Repeat(list.named, 500), 20);
        EXPECT_EQ(Figures(room.report), (std::vector<int>{20, 0, 0, 0, 480, 300})) << list.name;
    }
}

}  // namespace
