import { useLayoutEffect, useMemo, useState } from 'react';
import type { Member } from '../../core/api/member';
import { ErrorLine, Page, SuccessLine } from '../../core/frame/elements';
import { ScreenHero } from '../shared/ScreenParts';
import { AdminView } from './AdminView';
import { MemberDialog, UnitDialog } from './Dialogs';
import { mark } from './marks';
import { groupMembers, type ClubMember } from './rules';
import { ClubLoading, MemberProfile, StructureView } from './StructureView';
import { useClub, type AdminView as View, type Workspace } from './useClub';
import './club.css';

const WORKSPACES: [Workspace, string, string][] = [
  ['visao', 'Visão do Clube', 'Unidades, membros e perfis'],
  ['admin', 'Administração', 'Gestão, solicitações e frequência'],
];

export function ClubScreen({ member }: { member: Member | null }) {
  const s = useClub(member);
  const [workspace, setWorkspace] = useState<Workspace>('visao');
  const [view, setView] = useState<View>('menu');
  const [profile, setProfile] = useState<ClubMember | null>(null);
  const groups = useMemo(() => {
    const grouped = groupMembers(s.members, s.units);
    mark('members grouped');
    return grouped;
  }, [s.members, s.units]);
  const title = s.club.nome_clube || s.club.nome || 'Meu Clube';
  const code = s.club.codigo || String(member?.codigo_clube ?? '') || 'Não informado';
  useLayoutEffect(() => mark(s.loading ? 'frame committed' : 'lists committed'), [s.loading]);

  return (
    <Page className="admin-screen club-screen">
      <ScreenHero
        module="meu-clube"
        eyebrow="GESTÃO DO CLUBE"
        title={title}
        text="Conheça sua equipe e administre toda a estrutura do clube."
        actions={
          <>
            <div className="club-code">
              <small>CÓDIGO DO CLUBE</small>
              <strong>{code}</strong>
            </div>
            <button type="button" className="btn btn-ghost" onClick={() => void s.reload()}>
              Atualizar
            </button>
          </>
        }
      />

      <ErrorLine message={s.error} />
      <SuccessLine message={s.notice} onDismiss={s.dismissNotice} />

      <div className="club-workspaces" role="tablist" aria-label="Área do clube">
        {WORKSPACES.map(([value, label, text]) => (
          <button
            key={value}
            type="button"
            role="tab"
            aria-selected={workspace === value}
            className={`panel club-workspace${workspace === value ? ' active' : ''}`}
            onClick={() => {
              setWorkspace(value);
              if (value === 'visao') setProfile(null);
            }}
          >
            <strong>{label}</strong>
            <small>{text}</small>
          </button>
        ))}
      </div>

      {workspace === 'visao' ? (
        profile && !s.loading ? (
          <MemberProfile member={profile} onBack={() => setProfile(null)} onEdit={() => s.memberDialog.open(profile)} />
        ) : (
          <StructureView members={s.members} units={s.units} groups={groups} loading={s.loading} onPick={setProfile} />
        )
      ) : s.loading ? (
        <ClubLoading />
      ) : (
        <AdminView state={s} groups={groups} view={view} setView={setView} />
      )}

      {s.memberDialog.editing && (
        <MemberDialog
          form={s.memberDialog.form}
          units={s.units}
          saving={s.saving}
          error={s.error}
          onForm={s.memberDialog.setForm}
          onSave={() => void s.memberDialog.save()}
          onClose={s.memberDialog.close}
        />
      )}
      {s.unitDialog.open && (
        <UnitDialog
          editing={s.unitDialog.editing !== null}
          form={s.unitDialog.form}
          saving={s.saving}
          error={s.error}
          onForm={s.unitDialog.setForm}
          onSave={() => void s.unitDialog.save()}
          onClose={s.unitDialog.close}
        />
      )}
    </Page>
  );
}
