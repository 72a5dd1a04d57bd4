"""expected_settings.py FILE USER: the connection-settings file handed to the wizard holds the
template's sections and keys and the Account Creator's, in order, with the demo provider's values
and what the end-to-end test typed for USER; nothing else. Lines are compared as the profile reader
reads them: blanks around names and values do not count, blank lines neither."""
import sys

path, user = sys.argv[1], sys.argv[2]
password = {"ann": "s3cret", "bo": "pw2"}[user]
phone = {"ann": "555-0100", "bo": "555-0101"}[user]
mail = user + "@larkspur.example"
expected = [
    ("Entry", [("Entry_Name", "Larkspur Broadband")]),
    ("Device", [("Type", "modem")]),
    ("User", [("Requires_Logon", "Yes"), ("Display_Password", "No"), ("Name", user + "@dialup.larkspur.example"),
              ("Password", password)]),
    ("Phone", [("Country_Code", "1"), ("Country_ID", "1"), ("Dial_As_Is", "Yes"), ("Phone_Number", phone),
               ("Area_Code", "")]),
    ("Server", [("SW_Compress", "Yes"), ("PW_Encrypt", "No"), ("Type", "PPP"), ("Negotiate_TCP/IP", "Yes"),
                ("Negotiate_IPX/SPX", "No"), ("Negotiate_NetBEUI", "No"), ("Network_Logon", "No")]),
    ("TCP/IP", [("Specify_IP_Address", "No"), ("Specify_Server_Address", "No"), ("IP_Header_Compress", "Yes"),
                ("Gateway_On_Remote", "Yes")]),
    ("Branding", [("BrowserDefault", "2"), ("Type", "1"), ("Wizard_Version", "5.50.4309.1200"),
                  ("Language Locale", "EN"), ("Language Id", "1033"), ("CMUseCustom", "0"), ("Version", "1,0,0,5"),
                  ("Configuration ID", ""), ("IE4 Welcome Msg", "0"), ("Serverless", "0"), ("NoDial", "0"),
                  ("Global", "1"), ("Platform", "2"), ("SFN", "1"), ("CompanyName", "Larkspur Broadband"),
                  ("Window_Title_CN", "Larkspur Broadband Connection"), ("Window_Title", "Larkspur Broadband")]),
    ("Internet_Mail", [("Default_Client", "Yes"), ("Install_Mail_16", "0"), ("Logon_Using_SPA", "No"),
                       ("Use_IMAP", "No"), ("Email_Address", mail), ("Email_Name", mail),
                       ("POP_Server", "pop3.larkspur.example"), ("POP_Logon_Name", mail),
                       ("POP_Logon_Password", password), ("SMTP_Server", "smtp.larkspur.example"),
                       ("SMTP_Logon_Name", mail), ("SMTP_Logon_Password", password), ("SMTP_Logon_Required", "1"),
                       ("Window_Title", "Larkspur Mail")]),
    ("URL", [("NoWelcome", "1"), ("Home_Page", "http://www.larkspur.example/"),
             ("Search_Page", "http://www.larkspur.example/search"),
             ("Quick_Link_1", "http://support.larkspur.example/"), ("Quick_Link_1_Name", "Larkspur Support"),
             ("FirstHomePage", "http://www.larkspur.example/welcome"),
             ("Signup", "http://www.larkspur.example/signup")]),
]

found = []
with open(path, "rb") as f:
    for raw in f.read().decode("latin-1").splitlines():
        line = raw.strip()
        if not line:
            continue
        if line.startswith("[") and "]" in line:
            found.append((line[1:line.rindex("]")].strip(), []))
            continue
        key, _, value = line.partition("=")
        if not found:
            print("a line before any section: " + raw)
            sys.exit(1)
        found[-1][1].append((key.strip(), value.strip()))

if found != expected:
    for (s1, k1), (s2, k2) in zip(expected, found + [("", [])] * len(expected)):
        if (s1, k1) != (s2, k2):
            print("expected [%s] %s\n     got [%s] %s" % (s1, k1, s2, k2))
    if len(found) > len(expected):
        print("extra sections: %s" % found[len(expected):])
    sys.exit(1)
