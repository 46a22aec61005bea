# A copy of a data folder (FROM) in TO with single members changed: SETS is a list of
# FILE:KEY:MEMBER:VALUE (a number), e.g. "Enemy.json:2001:Hp:120". For tests whose story needs
# a number of their own, whatever the balance makes of the shipped tables.
file(REMOVE_RECURSE ${TO})
file(COPY ${FROM}/ DESTINATION ${TO})
foreach(set ${SETS})
  string(REPLACE ":" ";" parts "${set}")
  list(GET parts 0 name)
  list(GET parts 1 key)
  list(GET parts 2 member)
  list(GET parts 3 value)
  file(READ ${TO}/${name} text)
  string(JSON text SET "${text}" ${key} ${member} ${value})
  file(WRITE ${TO}/${name} "${text}")
endforeach()
