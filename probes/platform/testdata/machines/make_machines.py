"""Writes the recorded machines of this folder: machine.ini and the tool
output files, in the report tool's layout (CR LF, GBK, quoted strings).
Run it after changing a machine here; the tests read the written files."""
import os
root=os.path.dirname(os.path.abspath(__file__))
def q(v):
    if isinstance(v,(int,)) or v=='~': return str(v)
    if v in ('true','false'): return v
    return "'"+str(v).replace("'","''")+"'"
def out(lines): return ''.join(l+'\r\n' for l in lines).encode('gbk')
HEADER=['---','Tarnbiosinfo:',"    Version: '1.0'","    Error: [  ]"]
def table(t, desc, fields):
    ls=['        - Table:','            Table Type: %d'%t,'            Table Length: 27','            Description: '+q(desc)]
    for k,v in fields: ls.append('            %s: %s'%(k,q(v)))
    return ls
def smbios(tables):
    ls=HEADER+['    SMBIOS:','        - DMI:',"            SMBIOS Version: '3.4'"]
    for t in tables: ls+=table(*t)
    ls+=table(127,'End-of-Table',[])
    return out(ls)
def cpu(groups, total):
    ls=HEADER+['    CPUID:','        Total CPUs: %d'%total,"        Hypervisor: 'Unknown'",'        Processor Count: 1']
    for name,purpose,brand,cores,threads,features,extra in groups:
        ls+=['        %s:'%name,'            Purpose: '+q(purpose),"            Vendor: 'GenuineIntel'" if 'Intel' in brand else "            Vendor: 'AuthenticAMD'",
             '            Brand: '+q(brand),'            Cores: %d'%cores,'            Logical CPUs: %d'%threads,
             '            Features: [ '+', '.join(q(f) for f in features)+' ]']
        for k,v in extra: ls.append('            %s: %s'%(k,q(v)))
        ls+=["            Multiplier: '28.0 (4 - 47)'",'            Cache:',"                L1 D: '48 KB, 12-way'"]
    return out(ls)
def simple(section, kv):
    ls=HEADER+['    %s:'%section]+['        %s: %s'%(k,q(v)) for k,v in kv]
    return out(ls)
def battery(status, pct, bats):
    ls=HEADER+['    Battery:',"        AC Power: 'Online'",'        Battery Status: '+q(status)]
    if pct: ls.append('        Battery Life Percentage: '+q(pct))
    for i,b in enumerate(bats):
        ls.append('        BAT%d:'%i)
        for k,v in b: ls.append('            %s: %s'%(k,q(v)))
    return out(ls)
def audio(names, cards):
    ls=HEADER+['    Audio:']
    for i,n in enumerate(names): ls+=['        %d:'%i,'            Name: '+q(n),"            ID: '{0.0.0.00000000}.{%d}'"%i]
    ls.append('        Sound Cards:' if cards else '        Sound Cards: ~')
    for c in cards: ls+=['            - Device:','                Name: '+q(c)]
    return out(ls)
def device(devs):
    ls=HEADER+['    Device Tree:','        - Device:',"            HWID: 'ROOT\\ACPI_HAL\\0000'","            Name: 'ACPI x64-based PC'",'            Devices:']
    for hwid,name in devs:
        ls+=['                - Device:','                    HWID: '+q(hwid),'                    Name: '+q(name),'                    HWID List: [ '+q(hwid)+' ]']
    return out(ls)
def write(machine, ini, tools):
    d=os.path.join(root,machine); os.makedirs(os.path.join(d,'tool'),exist_ok=True)
    open(os.path.join(d,'machine.ini'),'wb').write(ini.encode('gbk'))
    for n,b in tools.items(): open(os.path.join(d,'tool',n+'.txt'),'wb').write(b)

FEAT=['fpu','vme','sse','sse2','sse3','ssse3','sse4_1','sse4_2','avx','avx2']
mem=lambda size,maker,part,speed,conf,typ,loc: (17,'Memory Device',([('Device Size',size)] if size is not None else [])+[('Device Locator',loc),('Manufacturer',maker),('Part Number',part),('Speed (MT/s)',speed),('Configured Memory Speed (MT/s)',conf),('Device Type',typ)])
write('desktop','''[system]
windows_folder=C:\\Windows\\
system_folder=C:\\Windows\\system32\\
bits=64
firmware_type=2
host_name=DESKTOP-R7
memory_mib=32692
cpu_brand=AMD Ryzen 7 5800X 8-Core Processor            
hypervisor=0
ntdll_version=10.0.22621.3007 (WinBuild.160101.0800)

[registry]
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProductName=sz:Windows 10 Pro
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\EditionID=sz:Professional
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\CurrentBuildNumber=sz:22621
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\UBR=dword:3007
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\DisplayVersion=sz:22H2
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\InstallDate=dword:1672531200
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Setup\\State\\ImageState=sz:IMAGE_STATE_COMPLETE
HARDWARE\\DESCRIPTION\\System\\BIOS\\SystemProductName=sz:System Product Name
HARDWARE\\DESCRIPTION\\System\\BIOS\\SystemManufacturer=sz:System manufacturer
''',{
 'smbios':smbios([(0,'BIOS Information',[('Vendor','American Megatrends Inc.'),('Version','2803'),('Release Date','04/27/2022')]),
   (1,'System Information',[('Manufacturer','System manufacturer'),('Product Name','System Product Name'),('Version','System Version'),('Serial Number','System Serial Number')]),
   (2,'Base Board Information',[('Manufacturer','ASUSTeK COMPUTER INC.'),('Product Name','PRIME B550M-A'),('Version','Rev X.0x'),('Serial Number','210485847400123')]),
   (3,'System Enclosure Information',[('Type','Desktop'),('Manufacturer','Default string')]),
   (4,'Processor Information',[('Socket Designation','AM4'),('Processor Upgrade','Socket AM4')]),
   (16,'Memory Array',[('Location','System Board Or Motherboard'),('Number of Slots',4)]),
   mem(None,'Unknown','','0','0','Unknown','DIMM_A1'),
   mem(17179869184,'Kingston','KF3200C16D4/16GX','3200','3200','DDR4','DIMM_A2'),
   mem(None,'Unknown','','0','0','Unknown','DIMM_B1'),
   mem(17179869184,'Kingston','KF3200C16D4/16GX','3200','3200','DDR4','DIMM_B2')]),
 'cpu':cpu([('CPU0-G','general','AMD Ryzen 7 5800X 8-Core Processor            ',8,16,['fpu','sse3','sse4_1','sse4_2','sse4a','avx2'],[('Socket Type','Socket AM4')])],16),
 'sys':simple('System',[('Firmware','UEFI'),('TPM','v2.0'),('Code Integrity','true')]),
 'uefi':simple('UEFI',[('Secure Boot','ENABLED')]),
 'battery':battery('NO BATTERY','',[]),
 'audio':audio(['扬声器 (Realtek(R) Audio)','Realtek Digital Output (Realtek(R) Audio)','扬声器 (Realtek(R) Audio)'],['Realtek High Definition Audio','NVIDIA High Definition Audio']),
 'device':device([('PCI\\VEN_1022&DEV_1480&SUBSYS_88081043&REV_00','AMD Root Complex'),('PCI\\VEN_10EC&DEV_8125&SUBSYS_87D71043&REV_05','Realtek Gaming 2.5GbE')]),
})
write('hybrid-laptop','''[system]
windows_folder=C:\\Windows\\
system_folder=C:\\Windows\\system32\\
bits=64
firmware_type=2
host_name=X1-CARBON
memory_mib=15987
cpu_brand=12th Gen Intel(R) Core(TM) i7-1260P
hypervisor=0
ntdll_version=10.0.22621.3007 (WinBuild.160101.0800)

[registry]
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProductName=sz:Windows 10 Pro
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\EditionID=sz:Professional
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\CurrentBuildNumber=sz:22621
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\UBR=dword:3007
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\DisplayVersion=sz:22H2
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\InstallDate=dword:1672531200
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Setup\\State\\ImageState=sz:IMAGE_STATE_COMPLETE
HARDWARE\\DESCRIPTION\\System\\BIOS\\SystemProductName=sz:21CBCTO1WW
HARDWARE\\DESCRIPTION\\System\\BIOS\\SystemManufacturer=sz:LENOVO
SYSTEM\\CurrentControlSet\\Control\\BitlockerStatus\\BootStatus=dword:1
''',{
 'smbios':smbios([(0,'BIOS Information',[('Vendor','LENOVO'),('Version','N3AET72W (1.37 )'),('Release Date','11/07/2022')]),
   (1,'System Information',[('Manufacturer','LENOVO'),('Product Name','21CBCTO1WW'),('Version','ThinkPad X1 Carbon Gen 10'),('Serial Number','PF3XK2LM')]),
   (2,'Base Board Information',[('Manufacturer','LENOVO'),('Product Name','21CBCTO1WW'),('Version','SDK0T76530 WIN'),('Serial Number','L1HF23R00AB')]),
   (3,'System Enclosure Information',[('Type','Notebook'),('Manufacturer','LENOVO')]),
   (4,'Processor Information',[('Socket Designation','U3E1'),('Processor Upgrade','Socket BGA1744')]),
   (16,'Memory Array',[('Location','System Board Or Motherboard'),('Number of Slots',8)]),
   mem(2147483648,'Samsung','K3LKBKB0BM-MGCP','0','5200','LPDDR5','Controller0-ChannelA'),
   mem(2147483648,'Samsung','K3LKBKB0BM-MGCP','0','5200','LPDDR5','Controller0-ChannelB'),
   mem(2147483648,'Samsung','K3LKBKB0BM-MGCP','0','5200','LPDDR5','Controller0-ChannelC'),
   mem(2147483648,'Samsung','K3LKBKB0BM-MGCP','0','5200','LPDDR5','Controller0-ChannelD'),
   mem(2147483648,'Samsung','K3LKBKB0BM-MGCP','0','5200','LPDDR5','Controller1-ChannelA'),
   mem(2147483648,'Samsung','K3LKBKB0BM-MGCP','0','5200','LPDDR5','Controller1-ChannelB'),
   mem(2147483648,'Samsung','K3LKBKB0BM-MGCP','0','5200','LPDDR5','Controller1-ChannelC'),
   mem(2147483648,'Samsung','K3LKBKB0BM-MGCP','0','5200','LPDDR5','Controller1-ChannelD')]),
 'cpu':cpu([('CPU0-P','performance','12th Gen Intel(R) Core(TM) i7-1260P',4,8,FEAT,[]),('CPU0-E','efficiency','12th Gen Intel(R) Core(TM) i7-1260P',8,8,FEAT,[])],16),
 'sys':simple('System',[('Firmware','UEFI'),('TPM','v2.0')]),
 'uefi':simple('UEFI',[('Secure Boot','ENABLED')]),
 'battery':battery('Charging','76%',[[('Path','\\\\?\\acpi#pnp0c0a#1#{72631e54-78a4-11d0-bcf7-00aa00b7b32a}'),('Name','5B10W13975'),('Manufacturer','SMP'),('Chemistry','LiP'),('Designed Capacity','57000 mWh'),('Full Charged Capacity','53420 mWh'),('Capacity','40600 mWh'),('Voltage','16.9 V'),('Charge cycles',112)]]),
 'audio':audio(['扬声器 (Realtek(R) Audio)','Headphones (Realtek(R) Audio)'],['Intel Smart Sound Technology for Digital Microphones','Realtek(R) Audio']),
 'device':device([('PCI\\VEN_8086&DEV_46A6&SUBSYS_22E617AA&REV_0C','Intel(R) Iris(R) Xe Graphics'),('USB\\VID_06CB&PID_00FC&REV_0000','Synaptics UWP WBDI'),('USB\\VID_06CB&PID_00FC&REV_0000&MI_01','Synaptics FW Interface'),('USB\\VID_04F2&PID_B7B6&MI_02','Integrated IR Camera')]),
})
write('virtual-machine','''[system]
windows_folder=C:\\Windows\\
system_folder=C:\\Windows\\system32\\
bits=64
firmware_type=1
host_name=WIN-VM01
memory_mib=4095
cpu_brand=Intel(R) Xeon(R) Gold 6248 CPU @ 2.50GHz
hypervisor=1
ntdll_version=10.0.19045.3803 (WinBuild.160101.0800)

[registry]
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProductName=sz:Windows 10 Pro
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\EditionID=sz:Professional
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\CurrentBuildNumber=sz:19045
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\UBR=dword:3803
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\DisplayVersion=sz:22H2
SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\InstallDate=dword:1672531200
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Setup\\State\\ImageState=sz:IMAGE_STATE_COMPLETE
HARDWARE\\DESCRIPTION\\System\\BIOS\\SystemProductName=sz:VMware Virtual Platform
HARDWARE\\DESCRIPTION\\System\\BIOS\\SystemManufacturer=sz:VMware, Inc.
''',{
 'smbios':smbios([(0,'BIOS Information',[('Vendor','Phoenix Technologies LTD'),('Version','6.00'),('Release Date','11/12/2020')]),
   (1,'System Information',[('Manufacturer','VMware, Inc.'),('Product Name','VMware Virtual Platform'),('Version','None'),('Serial Number','VMware-56 4d 1c 8a 2b 9e 3f 41-8c 7d 5e 6f 10 22 33 44')]),
   (2,'Base Board Information',[('Manufacturer','Intel Corporation'),('Product Name','440BX Desktop Reference Platform'),('Version','None'),('Serial Number','None')]),
   (3,'System Enclosure Information',[('Type','Other'),('Manufacturer','No Enclosure')]),
   (4,'Processor Information',[('Socket Designation','CPU #000'),('Processor Upgrade','ZIF Socket')]),
   (16,'Memory Array',[('Number of Slots',64)]),
   mem(4294967296,'VMware Virtual RAM','VMW-4096MB','','','DRAM','RAM slot #0'),
   mem(None,'VMware Virtual RAM','VMW-4096MB','','','DRAM','RAM slot #1')]),
 'cpu':cpu([('CPU0-G','general','Intel(R) Xeon(R) Gold 6248 CPU @ 2.50GHz',2,2,FEAT,[])],2),
 'sys':simple('System',[('Firmware','Legacy BIOS'),('TPM','NOT FOUND')]),
 'uefi':simple('UEFI',[('Secure Boot','UNSUPPORTED')]),
 'battery':battery('NO BATTERY','',[]),
 'audio':audio([],[]),
 'device':device([('PCI\\VEN_15AD&DEV_0405&SUBSYS_040515AD&REV_00','VMware SVGA 3D')]),
})
